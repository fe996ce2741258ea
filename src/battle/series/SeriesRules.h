#pragma once

#include <array>
#include <cstdint>
#include <vector>

// What the automatic series decide from the store: which spare equipment is
// decomposed, and the hidden mode's buff items. Stateless; main thread.
namespace SeriesRules {

// Qualities above this are never decomposed automatically.
inline constexpr int32_t kMaxAutoDecomposeQuality = 5;

// The ids of the player's pieces, in store order, that are outside every
// loadout, have an equipment row, are unlocked and not strengthened, are not
// of equipment types 2, 3 or 4, and whose quality is at most 5 with its flag
// (index quality - 1) set.
[[nodiscard]] std::vector<int32_t> AutoDecomposeIds(const std::array<bool, 7>& flags);
// Sends one decomposition request for those pieces; nothing when there are none.
void AutoDecompose(const std::array<bool, 7>& flags);

// Whether the player has a buff of that buff-row type with uses or time left.
[[nodiscard]] bool HasActiveBuff(int32_t type);
// Uses one of the first item of the pair that the player holds; nothing when
// neither is held.
void UseBuffItem(int32_t first, int32_t second);

}  // namespace SeriesRules
