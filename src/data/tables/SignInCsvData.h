#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// The reward of one sign-in day.
class SignInCsvData : public QLCSVData {
 public:
  explicit SignInCsvData(const CsvCells& cells);

  std::string Desc;
  std::vector<int32_t> Item;
};
