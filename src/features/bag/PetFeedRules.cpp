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
  int64_t need = 0;
  for (int32_t l = level; l <= cap - 1; ++l) need += RowExp(rows, l);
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
