#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One smelting material (keyed by its item id) and its success chance.
class SmeltCsvData : public QLCSVData {
 public:
  explicit SmeltCsvData(const CsvCells& cells);

  std::string Name;
  int32_t Scale = 0;
  int32_t Prob = 0;
  int32_t Result = 0;
  int32_t Products = 0;
};
