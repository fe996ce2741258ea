#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// The two costs of opening gem hole 1 to 3.
class SlotCostCsvData : public QLCSVData {
 public:
  explicit SlotCostCsvData(const CsvCells& cells);

  std::vector<std::vector<int32_t>> cost;
};
