#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One offer of the exchange shop, paid in score.
class ExchangeCsvData : public QLCSVData {
 public:
  explicit ExchangeCsvData(const CsvCells& cells);

  // 1 equipment, 2 item, 3 pet, 4 other.
  int32_t Type = 0;
  std::string Name;
  std::string Desc;
  std::vector<std::vector<int32_t>> goods;
  std::vector<int32_t> Price;
  std::string ScoreDesc;
  std::string Icon;
  int32_t quality = 0;
};
