#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One gift pack sold for money.
class ChargePackCsvData : public QLCSVData {
 public:
  explicit ChargePackCsvData(const CsvCells& cells);

  int32_t productId = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  int32_t Price = 0;
  // Reward string.
  std::vector<std::vector<int32_t>> gift;
  // 0: no time limit.
  int32_t LimitTime = 0;
  int32_t CallId = 0;
};
