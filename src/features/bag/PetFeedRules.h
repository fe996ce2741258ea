#pragma once

#include <cstdint>
#include <map>

// The arithmetic of feeding experience items to a pet, shared by the item
// popup's pet-feeding mode and the pet development window. Pure functions
// (any thread) and one store reader (main thread).
namespace PetFeedRules {

// Experience needed from each level to the next, by level.
using LevelExp = std::map<int32_t, int32_t>;
// A level's need; 0 for a level without a row.
[[nodiscard]] int32_t RowExp(const LevelExp& rows, int32_t level);

// Items of perItem experience that bring a pet from level and exp up to
// cap = min(playerLevel, maxlevel), rounded up; 0 or less when already there
// or when perItem is not positive. A missing level row counts 0.
[[nodiscard]] int64_t ItemsNeeded(const LevelExp& rows, int32_t maxlevel, int32_t playerLevel, int32_t level,
                                  int32_t exp, int32_t perItem);
// The feeding popup's upper bound: the stack lowered to the items needed,
// never below 1.
[[nodiscard]] int64_t FeedBound(int64_t stackCount, int64_t itemsNeeded);

// Every stored pet level row's Exp by level.
[[nodiscard]] LevelExp StoredLevelExp();

}  // namespace PetFeedRules
