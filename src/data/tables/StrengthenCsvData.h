#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// The cost of reaching one strengthen level.
class StrengthenCsvData : public QLCSVData {
 public:
  explicit StrengthenCsvData(const CsvCells& cells);

  int32_t rate = 0;
  int32_t effect = 0;
  std::vector<int32_t> cost1;
  std::vector<int32_t> cost2;
};
