#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// The advance to the next alchemy level: its deify level and cost.
class AlchemyAdvanceCsvData : public QLCSVData {
 public:
  explicit AlchemyAdvanceCsvData(const CsvCells& cells);

  // Deify level needed to advance.
  int32_t Level = 0;
  // Item id and count per group.
  std::vector<std::vector<int32_t>> cost;
};
