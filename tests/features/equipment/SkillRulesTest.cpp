/*
 * Checks where a skill lands among the three slots, given the ids it excludes and what the slots
 * hold. Each case builds one table row from text, passes it to the placement rule and compares the
 * kind of answer and the slot, which is -1 when nothing is placed.
 */
#include "features/equipment/SkillRules.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/tables/SkillCsvData.h"
#include "data/CsvCells.h"

namespace {

using Kind = SkillRules::Placement::Kind;

SkillCsvData Skill(const char* excludes) {
  // The exclusion list is the row's last cell, so the text ends in a comma and the argument
  // completes it.
  return SkillCsvData(CsvCells::Split(std::string("4,战意,skill_4,10,,,0,0,1,1,1,,,30,3,d,") + excludes));
}

TEST(SkillRulesTest, APlacementGoesToTheFirstEmptySlotUnlessAPlacedSkillIsExcluded) {
  struct Case {
    const char* name;
    const char* excludes;
    std::map<int32_t, int32_t> slots;
    Kind kind;
    int32_t slot;
  };
  const Case cases[] = {
      {"the first empty slot in slot order", "", {{0, 1}, {1, 0}, {2, 0}}, Kind::Slot, 1},
      {"the last slot", "6", {{0, 1}, {1, 2}, {2, 0}}, Kind::Slot, 2},
      {"three full slots", "", {{0, 1}, {1, 2}, {2, 3}}, Kind::Full, -1},
      {"an excluded skill placed, a slot free", "6;12", {{0, 0}, {1, 12}, {2, 0}}, Kind::Excluded, -1},
      {"the exclusion outranks full slots", "3", {{0, 1}, {1, 2}, {2, 3}}, Kind::Excluded, -1},
      {"an id of 0 excludes no empty slot", "0", {{0, 0}, {1, 0}, {2, 0}}, Kind::Slot, 0},
  };
  for (const Case& c : cases) {
    const SkillRules::Placement placement = SkillRules::PlaceIn(Skill(c.excludes), c.slots);
    EXPECT_EQ(placement.kind, c.kind) << c.name;
    EXPECT_EQ(placement.slot, c.slot) << c.name;
  }
}

}  // namespace
