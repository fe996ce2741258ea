#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// A drop group of the server's; loaded, never looked up.
class DropitemCsvData : public QLCSVData {
 public:
  explicit DropitemCsvData(const CsvCells& cells);

  int32_t Type = 0;
  std::vector<std::vector<int32_t>> Dropitem;
  std::string desc;
};
