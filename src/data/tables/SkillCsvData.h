#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One skill of the player, a monster or a boss, as the battle plays it.
class SkillCsvData : public QLCSVData {
 public:
  explicit SkillCsvData(const CsvCells& cells);

  std::string Name;
  std::string Icon;
  // Player level at which the skill becomes available.
  int32_t level = 0;
  // Effect on the target; empty means "ef_beat".
  std::string effect;
  std::string sound;
  // Damage factor in thousandths.
  int32_t hitdamage = 0;
  int32_t hittimes = 0;
  // 1 the user itself, 2 the opposing fighter.
  int32_t target = 0;
  // Effect code of the additional effect.
  int32_t extrabuff = 0;
  // 1 the user, 2 the opponent.
  int32_t bufftarget = 0;
  std::string buffeffect;
  std::string bufficon;
  // Effect strength in percent.
  int32_t buffvalue = 0;
  // Effect duration in turns.
  int32_t bufftime = 0;
  std::string Desc;
  // Skills that cannot be set together with this one.
  std::vector<int32_t> excludeskill;
};
