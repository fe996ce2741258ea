#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// Parts of random role names; either part may be empty.
class RandomnameCsvData : public QLCSVData {
 public:
  explicit RandomnameCsvData(const CsvCells& cells);

  std::string firstName;
  std::string secondName;
};
