#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// The cost of the next alchemy point, keyed by the cost step (points bought / 10 + 1).
class AlchemyCostCsvData : public QLCSVData {
 public:
  explicit AlchemyCostCsvData(const CsvCells& cells);

  int32_t Rank = 0;
  int32_t lowerLimit = 0;
  int32_t upperLimit = 0;
  // Item id and count per group.
  std::vector<std::vector<int32_t>> Cost;
};
