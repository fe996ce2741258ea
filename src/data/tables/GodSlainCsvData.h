#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"
#include "data/tables/BattleStatFields.h"

// One wild boss: its figure, 64-bit health and shown drops.
class GodSlainCsvData : public QLCSVData, public BossStatFields {
 public:
  explicit GodSlainCsvData(const CsvCells& cells);

  std::string Name;
  std::string resource;
  std::string Icon;
  std::string sIcon;
  float scale = 0.0f;
  int32_t Type = 0;
  int32_t level = 0;
  std::vector<int32_t> skill;
  int32_t finalskill = 0;
  std::vector<int32_t> levelRequire;
  int32_t coolDown = 0;
  int32_t bossCd = 0;
  // Item ids shown as certain drops.
  std::vector<int32_t> fixDrop;
  // Item ids shown as possible drops.
  std::vector<int32_t> otherDrop;
};
