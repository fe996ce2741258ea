#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One word that role names must not contain.
class ShieldCsvData : public QLCSVData {
 public:
  explicit ShieldCsvData(const CsvCells& cells);

  std::string Content;
};
