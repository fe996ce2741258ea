#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ChargePackCsvData;
class ChargeShopCsvData;

// The pure rules of the recharge window: the limited-gift period, which pack
// tabs are offered, the double badge of a recharge offer and what a gift
// pack shows against its purchase count. Stateless.
namespace RechargeRules {

inline constexpr int32_t kRechargeTab = 1;
inline constexpr int32_t kLimitedTab = 2;
inline constexpr int32_t kOtherTab = 3;
// The constant row holding the limited period's length in seconds.
inline constexpr int32_t kLimitedPeriodRow = 17;
// Packs below this id are the limited gifts, those above it the others; the
// id itself belongs to neither.
inline constexpr int32_t kPackSplit = 2000;

[[nodiscard]] constexpr bool IsLimitedPack(int32_t id) { return id < kPackSplit; }
[[nodiscard]] constexpr bool IsOtherPack(int32_t id) { return id > kPackSplit; }

// Seconds left of the limited period: its length minus the whole seconds
// since the role was made, never below 0.
[[nodiscard]] int32_t LeftTime(int32_t periodSeconds, double secondsSinceCreation);
// The other packs' tab is offered while one of them has no count entry yet;
// an entry of 0 counts as bought.
[[nodiscard]] bool ShowsOtherTab(const std::vector<ChargePackCsvData*>& packs, const std::map<int32_t, int32_t>& counts);
// The tab to stay on: a hidden pack tab falls back to the recharge list.
[[nodiscard]] int32_t ShownTab(int32_t tab, bool limitedShown, bool otherShown);
// The first purchase of a doubling offer still earns double.
[[nodiscard]] bool ShowsDouble(const ChargeShopCsvData& row, const std::vector<int32_t>& bought);
[[nodiscard]] std::string PriceText(int32_t price);

// What a gift pack shows. LimitTime 0 sells without end, a negative one is
// not for sale.
struct PackView {
  int32_t left = 0;
  std::string desc;
  bool priceShown = false;
  bool bought = false;
  bool tappable = false;
};
[[nodiscard]] PackView ViewOf(const ChargePackCsvData& row, const std::map<int32_t, int32_t>& counts);

}  // namespace RechargeRules
