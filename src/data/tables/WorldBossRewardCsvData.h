#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// The world-boss reward of one band of ranks, from upper (the best rank) to
// lower.
class WorldBossRewardCsvData : public QLCSVData {
 public:
  explicit WorldBossRewardCsvData(const CsvCells& cells);

  // Last (largest) rank of the band.
  int32_t lower = 0;
  // First (smallest) rank of the band.
  int32_t upper = 0;
  // Reward string.
  std::vector<std::vector<int32_t>> reward;
};
