#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The treasure-hunt window's decisions as pure functions: the scroll bag's
// capacity and which scrolls it shows, and the costs of the worn skin's
// level-up event. Any thread.
namespace TreasureRules {

// The bag always has this many cells; those at the capacity and beyond are locked.
constexpr int32_t kBagCells = 25;
// The capacity without its constant row.
constexpr int32_t kDefaultCapacity = 5;
// Each running card (month, year) adds this many cells.
constexpr int32_t kCardCells = 5;
// The scroll that draws a random event; it has no level requirement.
constexpr int32_t kRandomEventScroll = 111001;
// The pet event refuses a player who owns this many pets.
constexpr int32_t kPetCap = 300;
// The skin event offers nothing to a skin at this level or above.
constexpr int32_t kTopSkinLevel = 10;

// C: the constant (5 without it), the VIP level's extra when its row exists,
// and five cells per running card.
[[nodiscard]] int32_t BagCapacity(std::optional<int32_t> constant, std::optional<int32_t> vipExtra, bool monthCard,
                                  bool yearCard);

// The scrolls drawn, cell by cell: (instance id, item id) in ascending
// instance-id order, no more than the capacity and never more than the cells.
[[nodiscard]] std::vector<std::pair<int32_t, int32_t>> ShownScrolls(const std::map<int32_t, int32_t>& bag,
                                                                   int32_t capacity);

// An ordinary scroll's level requirement (its `arg2` text); 0 for a text
// that is no whole number.
[[nodiscard]] int32_t RequiredLevel(const std::string& arg2);

// What raising the worn skin one level takes.
struct SkinCost {
  int64_t gold = 0;
  int64_t items = 0;
};
// From the worn skin row's cost groups (item count from the first, gold from
// the second); with no worn skin, 50 gold and 5 items per level.
[[nodiscard]] SkinCost SkinEventCost(const std::vector<std::vector<int32_t>>* wornCost, int32_t level);

}  // namespace TreasureRules
