#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One recharge offer.
class ChargeShopCsvData : public QLCSVData {
 public:
  explicit ChargeShopCsvData(const CsvCells& cells);

  int32_t productId = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  int32_t Price = 0;
  int32_t Diamond = 0;
  // 1: the first purchase is doubled.
  int32_t Double = 0;
  int32_t CallId = 0;
};
