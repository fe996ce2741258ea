/*
 * Decides which skills belong to the player, where a skill may be placed and when it counts as
 * new, using only the values passed in.
 */
#include "features/equipment/SkillRules.h"

#include <algorithm>

#include "data/tables/SkillCsvData.h"

namespace SkillRules {

// Keeps the table order and returns pointers to the caller's rows, not copies.
std::vector<const SkillCsvData*> PlayerSkills(const std::vector<SkillCsvData*>& rows) {
  std::vector<const SkillCsvData*> skills;
  for (const SkillCsvData* row : rows) {
    if (row && row->Id < kFirstMonsterSkill) skills.push_back(row);
  }
  return skills;
}

// The map is walked in ascending order, so the lowest matching slot is returned; searching for 0
// finds the first empty one.
int32_t SlotOf(const std::map<int32_t, int32_t>& slots, int32_t skillId) {
  for (const auto& [slot, placed] : slots) {
    if (placed == skillId) return slot;
  }
  return kNoSlot;
}

Placement PlaceIn(const SkillCsvData& skill, const std::map<int32_t, int32_t>& slots) {
  // An id of 0 in the exclusion list would match every empty slot.
  const bool excluded = std::any_of(skill.excludeskill.begin(), skill.excludeskill.end(), [&slots](int32_t id) {
    return id > 0 && SlotOf(slots, id) != kNoSlot;
  });
  // Exclusion is tested before space. With slots {0:5, 1:0}, a skill excluding 5 is refused
  // although slot 1 is free; otherwise it gets slot 1.
  if (excluded) return {Placement::Kind::Excluded, kNoSlot};
  const int32_t free = SlotOf(slots, 0);
  if (free == kNoSlot) return {Placement::Kind::Full, kNoSlot};
  return {Placement::Kind::Slot, free};
}

bool ShowsNew(int32_t skillLevel, int32_t playerLevel, bool seen) { return skillLevel == playerLevel && !seen; }

}  // namespace SkillRules
