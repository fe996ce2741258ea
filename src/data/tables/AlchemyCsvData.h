#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// One alchemy attribute of one rank and its most points.
class AlchemyCsvData : public QLCSVData {
 public:
  explicit AlchemyCsvData(const CsvCells& cells);

  int32_t attributeId = 0;
  int32_t Rank = 0;
  int32_t lowerLimit = 0;
  int32_t upperLimit = 0;
  // Most points of the row; the alchemy state sums them per rank.
  int32_t Maximun = 0;
  std::vector<std::vector<int32_t>> Cost;
};
