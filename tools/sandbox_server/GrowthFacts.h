#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/RecordTable.h"

namespace sandbox {

// What the game server knows of the growth tables: each medal and wing
// level's cost of the next (currency first, then materials), the star
// costs, the deify attributes with the value one level adds, and the deify
// unlock cost and reset price of the constants. Immutable once loaded.
struct GrowthFacts {
  using Groups = std::vector<std::vector<int32_t>>;
  // (equipment table id, level) -> the cost from that level to the next.
  std::map<std::pair<int32_t, int32_t>, Groups> medalLevels;
  std::map<std::pair<int32_t, int32_t>, Groups> wingLevels;
  struct StarCosts {
    Groups up;
    Groups reset;
  };
  std::map<int32_t, StarCosts> stars;
  // Attribute id -> the value of one level, in table order.
  std::vector<std::pair<int32_t, int32_t>> deifyAttributes;
  Groups deifyUnlockCost;
  int64_t deifyResetPrice = 300;

  // Reads "medalenhance", "wingenhance", "starweight", "deifyattribute" and
  // "constant".
  [[nodiscard]] static GrowthFacts FromTables(const std::map<std::string, RecordTable>& tables);
};

}  // namespace sandbox
