#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One treasure scroll (keyed by its item id) and the stage fought for it.
class TreasureStageCsvData : public QLCSVData {
 public:
  explicit TreasureStageCsvData(const CsvCells& cells);

  int32_t monsterLevel = 0;
  int32_t monsterId = 0;
  std::string monsterName;
  int32_t StageId = 0;
  // Item ids shown as the treasure's drops.
  std::vector<int32_t> Drop;
};
