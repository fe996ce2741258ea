/*
 * Works out the bag's size and content and the scroll and skin requirements from plain values,
 * with fallbacks for missing or malformed table data.
 */
#include "features/stages/TreasureRules.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/ServerBounds.h"

namespace TreasureRules {
namespace {

constexpr int64_t kGoldPerLevel = 50;
constexpr int64_t kItemsPerLevel = 5;

int64_t SecondOf(const std::vector<int32_t>& group) { return group.size() >= 2 ? group[1] : 0; }

}  // namespace

int32_t BagCapacity(std::optional<int32_t> constant, std::optional<int32_t> vipExtra, bool monthCard, bool yearCard) {
  // Summed in 64 bits so that large table values cannot overflow before Held32 brings the total
  // back to 32.
  int64_t capacity = int64_t{constant.value_or(kDefaultCapacity)} + vipExtra.value_or(0);
  if (monthCard) capacity += kCardCells;
  if (yearCard) capacity += kCardCells;
  return ServerBounds::Held32(capacity);
}

// With scrolls 3, 7 and 9 and a capacity of 2, 3 and 7 are shown; a negative capacity shows none.
std::vector<std::pair<int32_t, int32_t>> ShownScrolls(const std::map<int32_t, int32_t>& bag, int32_t capacity) {
  // The map is ordered by instance id already.
  const auto shown = static_cast<std::size_t>(std::clamp(capacity, 0, kBagCells));
  std::vector<std::pair<int32_t, int32_t>> scrolls;
  for (const auto& [instance, item] : bag) {
    if (scrolls.size() >= shown) break;
    scrolls.emplace_back(instance, item);
  }
  return scrolls;
}

int32_t RequiredLevel(const std::string& arg2) {
  int32_t level = 0;
  const auto [end, error] = std::from_chars(arg2.data(), arg2.data() + arg2.size(), level);
  // The whole text must be consumed: "30" gives 30, while "30a", an empty text or an overflowing
  // number gives 0.
  return error == std::errc() && end == arg2.data() + arg2.size() ? level : 0;
}

// The level counts only without cost groups; a missing or short group costs 0.
SkinCost SkinEventCost(const std::vector<std::vector<int32_t>>* wornCost, int32_t level) {
  if (!wornCost) return {kGoldPerLevel * level, kItemsPerLevel * level};
  SkinCost cost;
  if (wornCost->size() >= 1) cost.items = SecondOf((*wornCost)[0]);
  if (wornCost->size() >= 2) cost.gold = SecondOf((*wornCost)[1]);
  return cost;
}

}  // namespace TreasureRules
