#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"
#include "data/tables/BattleStatFields.h"

// One deify level: its experience and the statistics it adds.
class DeifyCsvData : public QLCSVData, public BattleStatFields {
 public:
  explicit DeifyCsvData(const CsvCells& cells);

  // Deify experience to the next level; below 1 marks the highest level.
  int32_t Exp = 0;
  std::vector<int32_t> sysunlock;
  int32_t skillunlock = 0;
};
