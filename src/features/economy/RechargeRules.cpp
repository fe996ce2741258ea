/*
 * Turns rows, purchase counts and times handed in by the caller into what the recharge window
 * shows; the player's records are not read here.
 */
#include "features/economy/RechargeRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/ServerBounds.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"

namespace RechargeRules {

int32_t LeftTime(int32_t periodSeconds, double secondsSinceCreation) {
  // The fraction is dropped before subtracting, so a second counts only once it is complete:
  // period 100 at 40.9 s leaves 60, not 59.
  const double left = static_cast<double>(periodSeconds) - std::trunc(secondsSinceCreation);
  if (left <= 0) return 0;
  // A creation time ahead of now makes the remainder larger than the period; the cap keeps the
  // cast within int32_t.
  constexpr double kMost = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::min(left, kMost));
}

bool ShowsOtherTab(const std::vector<ChargePackCsvData*>& packs, const std::map<int32_t, int32_t>& counts) {
  return std::any_of(packs.begin(), packs.end(), [&](const ChargePackCsvData* pack) {
    return pack && IsOtherPack(pack->Id) && !counts.contains(pack->Id);
  });
}

int32_t ShownTab(int32_t tab, bool limitedShown, bool otherShown) {
  if ((tab == kLimitedTab && !limitedShown) || (tab == kOtherTab && !otherShown)) return kRechargeTab;
  return tab;
}

bool ShowsDouble(const ChargeShopCsvData& row, const std::vector<int32_t>& bought) {
  return row.Double == 1 && std::find(bought.begin(), bought.end(), row.Id) == bought.end();
}

std::string PriceText(int32_t price) { return "¥ " + std::to_string(price); }

PackView ViewOf(const ChargePackCsvData& row, const std::map<int32_t, int32_t>& counts) {
  PackView view;
  const auto found = counts.find(row.Id);
  const int32_t count = found == counts.end() ? 0 : found->second;
  // The count bought comes from the server: taken in 64 bits.
  view.left = ServerBounds::Held32(std::max<int64_t>(int64_t{row.LimitTime} - count, 0));
  view.desc = row.LimitTime <= 0 ? row.Desc : "限购" + std::to_string(row.LimitTime) + "次";
  // LimitTime 3 with 1 bought leaves 2, so price and tap stay; with 3 bought, only the bought mark
  // is set. LimitTime 0 also has nothing left but keeps price and tap.
  view.priceShown = view.left > 0 || row.LimitTime == 0;
  view.bought = view.left == 0 && row.LimitTime > 0;
  view.tappable = view.left > 0 || row.LimitTime == 0;
  return view;
}

}  // namespace RechargeRules
