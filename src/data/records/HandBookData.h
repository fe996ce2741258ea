#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/QuillData.h"

// One group of the handbook window, built by that window each time it shows
// a tab and never stored. Main thread only.
class HandBookData : public QuillData {
 public:
  int32_t Id = 0;
  // Each row of the group in table order: table id to collected.
  std::vector<std::pair<int32_t, bool>> dicBookState;
  std::string Name;
  std::string Desc;
  int32_t LvQuality = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  // Height of the group's cell in layout units: a title strip and one line per
  // four entries.
  [[nodiscard]] int32_t SizeY() const {
    const auto lines = static_cast<int32_t>((dicBookState.size() + 3) / 4);
    return 60 + 90 * lines;
  }
};
