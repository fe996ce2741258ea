#pragma once

#include <cstdint>

#include "data/QLCSVData.h"

// One roll of the gold basin and its cost.
class BowlCsvData : public QLCSVData {
 public:
  explicit BowlCsvData(const CsvCells& cells);

  int32_t Cost = 0;
  int32_t lower = 0;
  int32_t upper = 0;
};
