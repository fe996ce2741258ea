#pragma once

#include <cstdint>

#include "data/QLCSVData.h"

// The experience a pet needs at one level.
class PetLevelCsvData : public QLCSVData {
 public:
  explicit PetLevelCsvData(const CsvCells& cells);

  int32_t Exp = 0;
};
