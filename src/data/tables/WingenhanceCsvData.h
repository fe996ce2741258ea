#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// One level of one wing template: the health and attack it adds, its buffs and
// the cost of the next level. The row of a wing is the one whose equipid and
// level match it.
class WingenhanceCsvData : public QLCSVData {
 public:
  explicit WingenhanceCsvData(const CsvCells& cells);

  int32_t equipid = 0;
  int32_t level = 0;
  // Only attribute ids 1 and 2 of the attribute-pair cell count for wings.
  int32_t Hp = 0;
  int32_t Atk = 0;
  std::vector<int32_t> buffid;
  // Item id and count per group, joined from columns 5 to 10.
  std::vector<std::vector<int32_t>> cost;
};
