#pragma once

#include <cstdint>

class SkillCsvData;

// One buff or debuff held by a fighter. A fighter's list holds at most one
// entry per skill id: applying the skill again replaces it. The skill row
// belongs to the store and never changes.
struct SkillBuffData {
  int32_t skillId = 0;
  const SkillCsvData* SkillCsv = nullptr;
  // The effect code (SkillEffect).
  int32_t extraBuff = 0;
  // The row's buffvalue x 100: a rate added to or taken from AddAtk or AddDef.
  int32_t buffVal = 0;
  // Turns left, counted down at the start of each of the holder's turns; an
  // entry that starts at 0 or below never reaches 0 and never expires.
  int32_t buffTime = 0;
};
