#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One game constant; each reader parses content as it needs.
class ConstantCsvData : public QLCSVData {
 public:
  explicit ConstantCsvData(const CsvCells& cells);

  std::string Name;
  std::string content;
  std::string desc;
};
