#include "features/bag/PetFeedRules.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/tables/PetLevelCsvData.h"

namespace PetFeedRules {

int32_t RowExp(const LevelExp& rows, int32_t level) {
  const auto row = rows.find(level);
  return row == rows.end() ? 0 : row->second;
}

int64_t ItemsNeeded(const LevelExp& rows, int32_t maxlevel, int32_t playerLevel, int32_t level, int32_t exp,
                    int32_t perItem) {
  if (perItem <= 0) return 0;
  const int32_t cap = std::min(playerLevel, maxlevel);
  // Over the rows from the pet's level up to the cap, not over the levels:
  // both levels come from the server, and a missing row adds nothing.
  int64_t need = 0;
  for (auto row = rows.lower_bound(level); row != rows.end() && row->first < cap; ++row) need += row->second;
  need -= exp;
  if (need <= 0) return need / perItem;
  return need / perItem + (need % perItem != 0 ? 1 : 0);
}

int64_t FeedBound(int64_t stackCount, int64_t itemsNeeded) {
  return std::max<int64_t>(1, std::min(stackCount, itemsNeeded));
}

LevelExp StoredLevelExp() {
  LevelExp rows;
  if (const auto list = DataManager::GetList<PetLevelCsvData>()) {
    for (const PetLevelCsvData* row : *list) rows[row->Id] = row->Exp;
  }
  return rows;
}

}  // namespace PetFeedRules
