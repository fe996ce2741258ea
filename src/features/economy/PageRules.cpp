/*
 * Works out page steps, VIP experience sums, texts and gift states from its arguments alone.
 */
#include "features/economy/PageRules.h"

#include <algorithm>

#include "data/tables/VipCsvData.h"

namespace PageRules {

int32_t Stepped(int32_t page, int32_t step, int32_t pages) {
  const int32_t next = page + step;
  // With 5 pages, a step of 1 from page 5 stays on 5.
  if (next < 1 || next > pages) return page;
  return next;
}

int64_t VipExpNeeded(const std::vector<VipCsvData*>& rows, int32_t vipLevel) {
  int64_t sum = 0;
  for (const VipCsvData* row : rows) {
    // Level 2 sums rows 0 to 3. The 64-bit addition keeps the highest int32 level from
    // overflowing.
    if (row && row->Id >= 0 && row->Id <= int64_t{vipLevel} + 1) sum += row->vipExp;
  }
  return sum;
}

std::string LineBreaks(std::string text) {
  std::replace(text.begin(), text.end(), '$', '\n');
  return text;
}

std::string VipTitle(int32_t level) { return "特权 " + std::to_string(level); }

GiftState VipGift(int32_t level, bool hasGift, int32_t vipLevel, const std::vector<int32_t>& claimed) {
  if (vipLevel < level || !hasGift) return GiftState::None;
  return std::find(claimed.begin(), claimed.end(), level) == claimed.end() ? GiftState::Claimable : GiftState::Claimed;
}

}  // namespace PageRules
