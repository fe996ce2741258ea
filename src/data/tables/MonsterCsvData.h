#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"
#include "data/tables/BattleStatFields.h"

// One monster: its figure, where it stands and its base statistics. The battle
// scales Hp and Atk by the chosen difficulty.
class MonsterCsvData : public QLCSVData, public BattleStatFields {
 public:
  explicit MonsterCsvData(const CsvCells& cells);

  std::string Name;
  // Battle figure; the attack figure replaces "idle" by "atk".
  std::string resource;
  std::string Icon;
  std::string sIcon;
  float scale = 0.0f;
  int32_t chapter = 0;
  int32_t stage = 0;
  // 2 marks a boss; any kind but 1 plays the second battle music.
  int32_t Type = 0;
  int32_t Race = 0;
  int32_t level = 0;
  std::vector<int32_t> skill;
  // x and y offset of the battle figure.
  std::vector<int32_t> position;
};
