#pragma once

#include <cstdint>
#include <map>
#include <vector>

class SkillCsvData;

// The skill window's decisions apart from its controls: which rows are the
// player's skills, where a skill sits, where a skill may go and when a row
// carries the new mark. The slots are the player record's map slot -> skill
// id (0 an empty slot). Stateless; any thread.
namespace SkillRules {

// Ids from here on are monster and pet skills.
inline constexpr int32_t kFirstMonsterSkill = 1000;
inline constexpr int32_t kNoSlot = -1;

// The player's skills of the table rows, in table order.
[[nodiscard]] std::vector<const SkillCsvData*> PlayerSkills(const std::vector<SkillCsvData*>& rows);

// The slot of the first entry holding the skill, or kNoSlot.
[[nodiscard]] int32_t SlotOf(const std::map<int32_t, int32_t>& slots, int32_t skillId);

// Where a skill the player turns on goes: refused while a skill it excludes
// is placed (even with a slot free), refused without a free slot, else the
// first empty slot in slot order.
struct Placement {
  enum class Kind { Excluded, Full, Slot };
  Kind kind = Kind::Full;
  int32_t slot = kNoSlot;
};
[[nodiscard]] Placement PlaceIn(const SkillCsvData& skill, const std::map<int32_t, int32_t>& slots);

// The new mark: only at exactly the skill's level, until the player touched
// the row or its toggle.
[[nodiscard]] bool ShowsNew(int32_t skillLevel, int32_t playerLevel, bool seen);

}  // namespace SkillRules
