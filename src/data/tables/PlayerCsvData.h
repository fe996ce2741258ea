#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"
#include "data/tables/BattleStatFields.h"

// One player level: the experience to the next level, the base statistics at
// this level and the features that open with it.
class PlayerCsvData : public QLCSVData, public BattleStatFields {
 public:
  explicit PlayerCsvData(const CsvCells& cells);

  // Experience to the next level; 0 or less marks the highest level.
  int32_t Exp = 0;
  // Feature types that open at this level.
  std::vector<int32_t> sysunlock;
  int32_t skillunlock = 0;
  // Adventure stage to clear before experience counts on this level.
  int32_t StageId = 0;
};
