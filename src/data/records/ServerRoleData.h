#pragma once

#include <cstdint>
#include <string>

#include "data/QuillData.h"

// One role of the account on one game server, from the account server's
// server list (filled by AccountRecordJson); keyed by the server id. It
// survives a new login. Main thread only.
class ServerRoleData : public QuillData {
 public:
  static constexpr bool kSurvivesResetData = true;

  int32_t humanId = 0;
  int32_t userId = 0;
  std::string name;
  int32_t level = 0;
  int32_t serverUID = 0;
  int64_t loginTime = 0;
  int32_t deifyLevel = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(serverUID); }
};
