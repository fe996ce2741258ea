#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "SampleWorld.h"

namespace sandbox {

class RoleDice;

// The random drop groups of a stage row (its `changeddrop` columns) as the
// local game server reads them. Each column is one group: reward entries
// (item, count; or piece, level, quality), each followed by its chance in
// ten-thousandths. A won run draws once in each group, so at most one entry
// of a group pays; the chances of a group add up to at most the whole, the
// rest being nothing. Entries without a chance, or of none, never pay.
namespace StageDrops {

// The entry of a group as a reward group, and its chance; an entry that is
// no reward gives a chance of 0.
struct Entry {
  std::vector<int32_t> reward;
  int32_t chance = 0;
};
[[nodiscard]] Entry EntryOf(const std::vector<int32_t>& group);

// What one won run's draws give from each group, in group order.
[[nodiscard]] RewardGroups Roll(std::span<const RewardGroups> groups, RoleDice& dice);

}  // namespace StageDrops

}  // namespace sandbox
