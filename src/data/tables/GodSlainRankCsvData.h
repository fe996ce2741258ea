#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// A wild-boss rank bonus; loaded, never looked up.
class GodSlainRankCsvData : public QLCSVData {
 public:
  explicit GodSlainRankCsvData(const CsvCells& cells);

  int32_t bossId = 0;
  std::vector<int32_t> rank;
  int32_t Reward = 0;
};
