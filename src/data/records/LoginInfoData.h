#pragma once

#include <cstdint>
#include <string>

#include "data/QuillData.h"

// The version record of the account server's version reply (filled by
// AccountRecordJson); one record under the 64-bit key 1. It survives a new
// login. Main thread only.
class LoginInfoData : public QuillData {
 public:
  static constexpr bool kSurvivesResetData = true;

  int64_t id = 1;
  // Anything but 0 hides some functions.
  int32_t type = 0;
  std::string clientVersion;
  // The JSON member "resVersion".
  std::string minVersion;
  std::string clientUrl;
  std::string resUrl;
  // "host:port" of the game server.
  std::string gateUrl;
  std::string mark;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Long(id); }
};
