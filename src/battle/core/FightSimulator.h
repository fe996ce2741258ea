#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "battle/core/BattleEnums.h"
#include "battle/core/FighterBehavior.h"

class Fighter;
struct FightContext;

// Decides whole fights before anything is shown: the two simulation copies
// act in turn, the monster first, and every turn becomes a record. Pure: it
// touches only the copies it is given and the engine's random source; no
// scene object, routine or clock. Main thread (the random source is).
namespace FightSimulator {

inline constexpr int32_t kPveTurnLimit = 360;
inline constexpr int32_t kPvpTurnLimit = 240;

[[nodiscard]] int32_t TurnLimit(eFightScene scene);

// One fight of the two copies. It stops after the record that finds a
// fighter dead, or after the turn limit (then no record has a result). In
// the arena both defences are halved after turns 40, 50, 60 ...
[[nodiscard]] std::vector<FighterBehavior> GetFighterBehavior(Fighter& playerF, Fighter& monsterF,
                                                              const FightContext& context);
// The same into a list of an earlier fight, whose room is kept: a fight
// simulated again (the boss exchanges, the next stage) allocates nothing.
void GetFighterBehavior(Fighter& playerF, Fighter& monsterF, const FightContext& context,
                        std::vector<FighterBehavior>& into);

// Every wave of a stage, wave index from 0 to its records. Between waves only
// the player copy's HP is restored: its buffs, debuffs, their stat changes
// and its state carry over.
[[nodiscard]] std::map<int32_t, std::vector<FighterBehavior>> SimulateFightResult(Fighter& playerF,
                                                                                  std::vector<Fighter>& listMonster,
                                                                                  const FightContext& context);
// The same into the waves of an earlier stage, reusing their lists.
void SimulateFightResult(Fighter& playerF, std::vector<Fighter>& listMonster, const FightContext& context,
                         std::map<int32_t, std::vector<FighterBehavior>>& into);

}  // namespace FightSimulator
