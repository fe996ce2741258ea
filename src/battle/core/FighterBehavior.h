#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleEnums.h"
#include "battle/core/RollList.h"

// The record of one simulated turn of one fighter: what the replay needs to
// show the turn exactly as the simulation decided it. The three roll lists
// always have the same length: 1 for a plain attack, one entry per blow for
// a damaging skill, 0 otherwise. A plain value.
struct FighterBehavior {
  // From 1 within the fight.
  int32_t curFightRound = 0;
  eFighterType fighterType = eFighterType::None;
  // The actor's HP at the very start of the turn.
  int64_t curHp = 0;
  // The actor's state after buff expiry and regeneration, before it acts.
  eFighterState fighterState = eFighterState::Iden;
  // 0 for a plain attack, a stunned turn or a turn found dead.
  int32_t SkillId = 0;
  // The debuff resistance draw; 0 when none was made.
  float skillResist = 0;
  // The opponent's and the actor's HP after the action; 0 in a turn with a
  // result.
  int64_t tarHp = 0;
  int64_t newHp = 0;
  // 0 while the fight goes on; 1 when the actor was found dead and is
  // Monster-typed, 2 when it was found dead and is of another type.
  int32_t result = 0;
  RollList listHit;
  RollList listCrit;
  RollList listHurtRate;
};
