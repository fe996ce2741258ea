#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One random event of one kind and level band.
class RandomEventCsvData : public QLCSVData {
 public:
  explicit RandomEventCsvData(const CsvCells& cells);

  // 1 and 2 fights, 3 a pet offer, 4 a skin level-up.
  int32_t Type = 0;
  // Level band: 10, 20, ... 100.
  int32_t Level = 0;
  std::vector<int32_t> Cost;
  std::string Name;
  std::string Resource;
  std::string Icon;
  std::vector<int32_t> Skill;
  int32_t Exp = 0;
  int32_t Coin = 0;
  // Monster of a fight event.
  int32_t monsterID = 0;
};
