#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/QLCSVData.h"

// One level of one medal template: up to four attribute effects and the cost of
// the next level. The row of a medal piece is the one whose equipid and level
// match it.
class MedalenhanceCsvData : public QLCSVData {
 public:
  explicit MedalenhanceCsvData(const CsvCells& cells);

  // The effect slots in use (type above 0), in slot order, as (attribute id, value).
  [[nodiscard]] std::vector<std::pair<int32_t, int32_t>> effectVal() const;

  int32_t equipid = 0;
  int32_t level = 0;
  // Attribute id of each effect slot; 0 or less leaves the slot unused.
  int32_t effecttype1 = 0;
  int32_t effectval1 = 0;
  int32_t effecttype2 = 0;
  int32_t effectval2 = 0;
  int32_t effecttype3 = 0;
  int32_t effectval3 = 0;
  int32_t effecttype4 = 0;
  int32_t effectval4 = 0;
  // Item id and count per group, joined from columns 11 to 15.
  std::vector<std::vector<int32_t>> cost;
};
