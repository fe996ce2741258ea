/*
 * Finds a skill row through skillLookup when that is set, otherwise in the data store.
 */
#include "battle/core/FightContext.h"

#include "data/DataManager.h"
#include "data/tables/SkillCsvData.h"

const SkillCsvData* FightContext::FindSkill(int32_t skillId) const {
  if (skillLookup) return skillLookup(skillId);
  return DataManager::Get<SkillCsvData>(RecordKey::Int(skillId));
}
