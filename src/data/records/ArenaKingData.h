#pragma once

#include <cstdint>
#include <string>

#include "data/QuillData.h"

// The arena champion, keyed by the champion's role id. Name and Level are not
// sent with the champion. Main thread only.
class ArenaKingData : public QuillData {
 public:
  int64_t Id = 0;
  int64_t Time = 0;
  int32_t AdornNum = 0;
  std::string Name;
  int32_t Level = 0;
  int32_t Score = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Long(Id); }
};
