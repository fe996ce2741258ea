#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The shop's pure rules: the daily counter of the limited goods (the rows of
// Type 2 share one daily number of purchases, a base number plus the VIP
// level's ShopTimes, -1 meaning unlimited), the check a purchase passes
// before the item popup takes over, and the description text. Pure.
namespace ShopRules {

inline constexpr int32_t kFirstTab = 1;
inline constexpr int32_t kLimitedType = 2;
// The constant row holding the daily base number of limited purchases.
inline constexpr int32_t kDailyBaseConstant = 5;
inline constexpr int32_t kCoinItem = 100001;
inline constexpr int32_t kGoldItem = 100002;
inline constexpr int32_t kNoGoldText = 10029;
inline constexpr int32_t kNoCoinText = 10030;
inline constexpr int32_t kLimitReachedText = 10036;
// What an unlimited VIP level has left, for the check.
inline constexpr int64_t kUnlimitedLeft = 9999;
inline constexpr const char* kUnlimitedText = "无限";

struct DailyLimit {
  int32_t dailyBase = 0;
  // The ShopTimes of the VIP row of the player's level; none without a row.
  std::optional<int32_t> vipShopTimes;
  // Limited purchases made today, as the server last reported.
  int32_t boughtToday = 0;
};

// The counter's text on a tab: none on the first tab (hidden there),
// "无限" for ShopTimes -1, else remaining (never below 0), "/" and total.
[[nodiscard]] std::optional<std::string> CounterText(int32_t tab, const DailyLimit& limit);

// Limited purchases left for the check: 9999 for any negative ShopTimes.
// May be negative when the server counted more than allowed.
[[nodiscard]] int64_t PurchasesLeft(const DailyLimit& limit);

struct Purchase {
  int32_t rowType = 0;
  int32_t priceItem = 0;
  int64_t price = 0;
  int64_t gold = 0;
  int64_t coin = 0;
  int64_t left = 0;
};

// The tip text that refuses a purchase, or none when the item popup may
// open: the currency first (gold, then coin; any other currency passes),
// then the daily limit of the limited goods.
[[nodiscard]] std::optional<int32_t> RefusalOf(const Purchase& purchase);

// The description with every "$" as a line break.
[[nodiscard]] std::string DescText(std::string desc);

}  // namespace ShopRules
