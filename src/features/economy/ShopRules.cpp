/*
 * Computes the shop's counter, refusals and description from plain values. Counter and check use
 * the same total, but only the counter is held at 0 from below.
 */
#include "features/economy/ShopRules.h"

#include <algorithm>

namespace ShopRules {

std::optional<std::string> CounterText(int32_t tab, const DailyLimit& limit) {
  if (tab == kFirstTab) return std::nullopt;
  if (limit.vipShopTimes == -1) return kUnlimitedText;
  // Widened before adding, so the sum cannot overflow. Base 5, VIP 3 and 6 bought give "2/8"; 9
  // bought give "0/8".
  const int64_t total = int64_t{limit.dailyBase} + limit.vipShopTimes.value_or(0);
  const int64_t remaining = std::max<int64_t>(0, total - limit.boughtToday);
  return std::to_string(remaining) + "/" + std::to_string(total);
}

int64_t PurchasesLeft(const DailyLimit& limit) {
  if (limit.vipShopTimes && *limit.vipShopTimes < 0) return kUnlimitedLeft;
  return int64_t{limit.dailyBase} + limit.vipShopTimes.value_or(0) - limit.boughtToday;
}

std::optional<int32_t> RefusalOf(const Purchase& purchase) {
  if (purchase.priceItem == kGoldItem && purchase.gold < purchase.price) return kNoGoldText;
  if (purchase.priceItem == kCoinItem && purchase.coin < purchase.price) return kNoCoinText;
  // Rows of another type pass here even with nothing left.
  if (purchase.left > 0 || purchase.rowType != kLimitedType) return std::nullopt;
  return kLimitReachedText;
}

std::string DescText(std::string desc) {
  std::replace(desc.begin(), desc.end(), '$', '\n');
  return desc;
}

}  // namespace ShopRules
