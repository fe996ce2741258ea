#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace sandbox {

// An item id and an amount.
struct Cost {
  int32_t item = 0;
  int32_t amount = 0;
};

// What the game server knows of developing equipment: the strengthen rows
// by the level they reach (their success rate in ten-thousandths and two
// costs, the second optional), each row's recast costs (coin, then the
// material), the costs of opening the n-th gem hole, and the buffs an enchant
// or a refine draws from (enchant buffs by rising value, quality buffs in
// table order). Read once at start-up; immutable after, any thread.
struct DevelopFacts {
  struct StrengthRow {
    int32_t rate = 10000;
    Cost cost1;
    bool hasCost2 = false;
    Cost cost2;
  };
  struct RecastRow {
    Cost coin;
    Cost material;
    int32_t base = 0;
  };

  std::map<int32_t, StrengthRow> strengthen;
  std::map<int32_t, RecastRow> recast;
  std::map<int32_t, std::vector<Cost>> holeCosts;
  std::vector<int32_t> enchantBuffs;
  std::vector<int32_t> qualityBuffs;

  // Reads "strengthen", "slotcost", "equip" and "buff3" from the folder.
  [[nodiscard]] static platform::Result<DevelopFacts> Load(const std::filesystem::path& rawFolder,
                                                           const std::string& tableKey);
};

}  // namespace sandbox
