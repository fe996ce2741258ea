/*
 * Decides from the stage records alone whether the demon count is used up and which records the
 * spread list gets.
 */
#include "features/stages/BossListRules.h"

#include <algorithm>

#include "data/records/StageSvrData.h"

namespace BossListRules {

bool DemonLimitReached(const StageSvrData* record, int32_t limit) { return record && record->ChallNum >= limit; }

std::vector<const StageSvrData*> SpreadBosses(const std::vector<const StageSvrData*>& records) {
  std::vector<const StageSvrData*> bosses;
  for (const StageSvrData* record : records) {
    // The range is half-open: the base key itself is a spread boss, kTreasureFight no longer is.
    if (record && record->Id >= StageSvrData::kSpreadBossBase && record->Id < StageSvrData::kTreasureFight) {
      bosses.push_back(record);
    }
  }
  std::sort(bosses.begin(), bosses.end(), [](const StageSvrData* a, const StageSvrData* b) { return a->Id < b->Id; });
  return bosses;
}

}  // namespace BossListRules
