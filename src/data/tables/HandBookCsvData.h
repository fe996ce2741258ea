#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One handbook entry: the equipment or pet template it stands for and its group.
class HandBookCsvData : public QLCSVData {
 public:
  explicit HandBookCsvData(const CsvCells& cells);

  // Handbook page.
  int32_t Type = 0;
  // Group within the page.
  int32_t Kind = 0;
  int32_t CsvId = 0;
  std::string itemName;
  std::string Desc;
  std::string Name;
};
