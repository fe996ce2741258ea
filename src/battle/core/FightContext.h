#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/core/BattleEnums.h"

class SkillCsvData;

// What the damage rules and the turn simulation read besides the two
// fighters: the fight's scene and kind, the player's cards, the player's
// equipped skills and where skill rows come from. FightManager builds one
// from its own fields and the store; tests build their own. A plain value.
struct FightContext {
  eFightScene FightScene = eFightScene::PVE;
  ePVEType pVEType = ePVEType::Adventure;
  bool monthCard = false;
  bool yearCard = false;
  // The player's equipped skill ids above 0, in position order.
  std::vector<int32_t> playerSkills;
  // The skill row of an id, or nullptr; the store's rows when empty.
  std::function<const SkillCsvData*(int32_t)> skillLookup;

  [[nodiscard]] bool IsPVP() const { return FightScene == eFightScene::PVP; }
  [[nodiscard]] const SkillCsvData* FindSkill(int32_t skillId) const;
};
