#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// The costs of raising and resetting stars, keyed by the current star.
class StarWeightCsvData : public QLCSVData {
 public:
  explicit StarWeightCsvData(const CsvCells& cells);

  int32_t Star = 0;
  int32_t Weight = 0;
  // Empty at the last star.
  std::vector<std::vector<int32_t>> UpCost;
  std::vector<std::vector<int32_t>> ResetCost;
};
