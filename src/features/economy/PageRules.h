#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VipCsvData;

// The pure rules of the paged VIP and card lists: where the content stands
// for a page, which arrows show, and what a VIP page offers. Pages count
// from 1. Stateless.
namespace PageRules {

// Pages are 500 units wide with 10 between them.
inline constexpr float kPageStep = 510;
[[nodiscard]] constexpr float ContentX(int32_t page) { return kPageStep - static_cast<float>(page) * kPageStep; }
[[nodiscard]] constexpr bool ShowsLeft(int32_t page) { return page > 1; }
[[nodiscard]] constexpr bool ShowsRight(int32_t page, int32_t pages) { return page < pages; }
// The page an arrow leads to, kept within 1 and the page count.
[[nodiscard]] int32_t Stepped(int32_t page, int32_t step, int32_t pages);

// The VIP level's own page; level 0 shows the first.
[[nodiscard]] constexpr int32_t VipPage(int32_t vipLevel) { return vipLevel <= 0 ? 1 : vipLevel; }
// The experience the bar measures against: the levels 0 up to the next
// level inclusive; levels without a row add nothing.
[[nodiscard]] int64_t VipExpNeeded(const std::vector<VipCsvData*>& rows, int32_t vipLevel);
// A table text with each "$" turned into a line break.
[[nodiscard]] std::string LineBreaks(std::string text);
[[nodiscard]] std::string VipTitle(int32_t level);

enum class GiftState { None, Claimable, Claimed };
// A level's gift: to claim once reached and not claimed yet, marked once
// claimed, neither above the player's level. A level without gift cells
// (level 0) offers nothing to claim, which the server would refuse.
[[nodiscard]] GiftState VipGift(int32_t level, bool hasGift, int32_t vipLevel, const std::vector<int32_t>& claimed);

}  // namespace PageRules
