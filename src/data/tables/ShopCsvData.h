#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One shop goods row; kind-2 goods share a daily purchase limit.
class ShopCsvData : public QLCSVData {
 public:
  explicit ShopCsvData(const CsvCells& cells);

  int32_t Type = 0;
  std::string Name;
  std::string Desc;
  std::vector<int32_t> goods;
  std::vector<int32_t> price;
};
