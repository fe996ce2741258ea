#pragma once

#include <cstdint>
#include <string>

#include "data/QuillData.h"

// One game server of the account server's server list (filled by
// AccountRecordJson), keyed by its id. type and status are the servers' own
// values, stored and passed on. Main thread only.
class ServerInfoData : public QuillData {
 public:
  int32_t id = 0;
  std::string name;
  int32_t channel = 0;
  int32_t type = 0;
  int32_t status = 0;
  int64_t createTime = 0;
  int64_t openTime = 0;
  // The server this one was merged into.
  int32_t combineId = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(id); }
};
