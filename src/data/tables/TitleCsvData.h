#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One title (Id above 500000) and the buffs it grants while held.
class TitleCsvData : public QLCSVData {
 public:
  explicit TitleCsvData(const CsvCells& cells);

  std::string TitleName;
  int32_t Type = 0;
  int32_t Quality = 0;
  std::vector<int32_t> Buff;
  std::string Icon;
  std::string Desc;
};
