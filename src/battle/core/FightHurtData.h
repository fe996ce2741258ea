#pragma once

#include <cstdint>

#include "battle/core/BattleEnums.h"

// One blow, heal, damage-over-time tick or miss, with the draws that decided
// it (0 for draws not made). Made by the damage rules and handed to Hurt and
// to the fighter views; a plain value.
struct FightHurtData {
  eHurtType hurtType = eHurtType::General;
  // For a miss -1 outside the arena and 0 in it.
  int32_t HurtVal = 0;
  float hitRate = 0;
  float critRate = 0;
  float hurtRate = 0;
};
