#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/RecordTable.h"

namespace sandbox {

// One wild boss as the game server runs it.
struct WildBossFacts {
  int32_t id = 0;
  int64_t hp = 0;
  // Seconds a killed boss stays dead.
  int32_t reviveSeconds = 0;
  // Seconds a player waits after losing a fight against it.
  int32_t cooldownSeconds = 0;
  // Item ids every killer receives, one of each.
  std::vector<int32_t> fixDrop;
};

// The world boss and the wild bosses of the sample tables: the world boss at
// its first level, the wild bosses in table order, and each VIP level's
// extra ticket purchases. Immutable once loaded: any thread.
class BossCatalog {
 public:
  // From the "worldboss", "godslain" and "vipconfig" tables.
  [[nodiscard]] static BossCatalog FromTables(const std::map<std::string, RecordTable>& tables);

  int32_t worldBossId = 0;
  int32_t worldBossLevel = 0;
  int64_t worldBossHp = 0;
  std::vector<WildBossFacts> wild;
  // VIP level -> extra ticket purchases a day.
  std::map<int32_t, int32_t> extraPurchases;

  [[nodiscard]] const WildBossFacts* Wild(int32_t id) const;
};

}  // namespace sandbox
