#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One server error code and the text id that explains it.
class ErrorCodeCsvData : public QLCSVData {
 public:
  explicit ErrorCodeCsvData(const CsvCells& cells);

  // Text id in the text table.
  int32_t Content = 0;
  std::string desc;
};
