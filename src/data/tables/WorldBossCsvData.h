#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"
#include "data/tables/BattleStatFields.h"

// The world boss at one boss level. Its health exceeds 32 bits, so Hp is
// 64-bit; the remaining health comes from the server.
class WorldBossCsvData : public QLCSVData, public BossStatFields {
 public:
  explicit WorldBossCsvData(const CsvCells& cells);

  int32_t bossId = 0;
  std::string Name;
  std::string Resource;
  std::string Img;
  std::string Icon;
  float scale = 0.0f;
  int32_t Type = 0;
  int32_t Race = 0;
  int32_t level = 0;
  std::vector<int32_t> skill;
  // Master skill.
  int32_t finalskill = 0;
};
