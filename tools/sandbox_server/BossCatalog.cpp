/*
 * Builds the boss facts once from three sample tables and then serves lookups. A missing table
 * makes map::at throw.
 */
#include "BossCatalog.h"

#include "SampleTables.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/VipCsvData.h"
#include "data/tables/WorldBossCsvData.h"

namespace sandbox {

BossCatalog BossCatalog::FromTables(const std::map<std::string, RecordTable>& tables) {
  BossCatalog catalog;
  ForEachRow<WorldBossCsvData>(tables.at("worldboss"), [&](const WorldBossCsvData& row) {
    // Rows may come in any order: the smallest Id wins, and level 0 means none taken yet. Ids 3,
    // 1, 2 leave level 1.
    if (catalog.worldBossLevel != 0 && row.Id >= catalog.worldBossLevel) return;
    catalog.worldBossId = row.bossId;
    catalog.worldBossLevel = row.Id;
    catalog.worldBossHp = row.Hp;
  });
  ForEachRow<GodSlainCsvData>(tables.at("godslain"), [&](const GodSlainCsvData& row) {
    catalog.wild.push_back({row.Id, row.Hp, row.bossCd, row.coolDown, row.fixDrop});
  });
  ForEachRow<VipCsvData>(tables.at("vipconfig"),
                         [&](const VipCsvData& row) { catalog.extraPurchases[row.Id] = row.godslainbuytimel; });
  return catalog;
}

// The pointer aims into the wild vector, so it must not outlive the catalog.
const WildBossFacts* BossCatalog::Wild(int32_t id) const {
  for (const WildBossFacts& boss : wild) {
    if (boss.id == id) return &boss;
  }
  return nullptr;
}

}  // namespace sandbox
