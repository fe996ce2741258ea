/*
 * Turns a stage's drop groups into rewards: Roll draws once per non-empty group and uses EntryOf
 * to split each cell into reward and chance.
 */
#include "StageDrops.h"

#include "RewardBatch.h"
#include "RoleDice.h"

namespace sandbox::StageDrops {

Entry EntryOf(const std::vector<int32_t>& group) {
  // An item entry is id and count; a piece's is id, level and quality.
  const size_t size = !group.empty() && group[0] > RewardBatch::kStackIdMax ? 3 : 2;
  // Exactly one value must follow the reward: for a stack item, {5, 2, 300} is two of item 5 at
  // chance 300, while {5, 2} yields nothing.
  if (group.size() != size + 1 || group[0] <= 0 || group[1] <= 0) return {};
  return {std::vector<int32_t>(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(size)),
          std::max(group[size], 0)};
}

RewardGroups Roll(std::span<const RewardGroups> groups, RoleDice& dice) {
  RewardGroups paid;
  for (const RewardGroups& group : groups) {
    if (group.empty()) continue;
    int32_t draw = dice.Below(RoleDice::kWholeRate);
    for (const std::vector<int32_t>& cell : group) {
      Entry entry = EntryOf(cell);
      if (draw < entry.chance) {
        paid.push_back(std::move(entry.reward));
        break;
      }
      // Shifts the draw to the next entry's range. With chances 3000 and 2000, a draw of 3500
      // becomes 500 and pays the second; 5000 or more pays nothing.
      draw -= entry.chance;
    }
  }
  return paid;
}

}  // namespace sandbox::StageDrops
