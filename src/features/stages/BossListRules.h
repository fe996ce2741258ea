#pragma once

#include <cstdint>
#include <vector>

class StageSvrData;

// The demon and spread boss window's decisions as pure functions: the daily
// limit check of a demon challenge, which records the spread list shows and
// how many of a boss's stars are lit. Any thread.
namespace BossListRules {

// The demon limit when its constant row is missing.
constexpr int32_t kDefaultDemonLimit = 10;
// A demon boss item shows this many of its drops.
constexpr int32_t kDemonDrops = 3;
constexpr int32_t kStars = 3;

// A challenge is refused for the count only once the day's record has used the limit.
[[nodiscard]] bool DemonLimitReached(const StageSvrData* record, int32_t limit);

// The spread-boss records among the stage records, in ascending key order;
// records of every other play are left out.
[[nodiscard]] std::vector<const StageSvrData*> SpreadBosses(const std::vector<const StageSvrData*>& records);

// Star i (0-based) keeps its normal look below the grade and is grey from it on.
[[nodiscard]] constexpr bool StarLit(int32_t index, int32_t star) { return index < star; }

}  // namespace BossListRules
