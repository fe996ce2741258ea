/*
 * Works out the item popup's decisions from plain values. UseRule runs its checks in sequence and
 * returns at the first that settles the matter. The maximum functions narrow a starting limit
 * bound by bound, and their result is what the chooser functions take as the upper end for slider,
 * plus and minus. A maximum of zero or less turns the chooser's count into 0.
 */
#include "features/bag/BagPopupRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/Debuger.h"
#include "data/DataHelperCells.h"
#include "data/DataManager.h"
#include "data/DataParseError.h"
#include "data/records/BuffSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ItemCsvData.h"

namespace BagPopupRules {
namespace {

constexpr int32_t kFirstTimedBuff = 9;
constexpr int32_t kLastTimedBuff = 14;
// Timed buffs come in three kinds, each in an ordinary and a strong form
// three ids apart; one of a kind at a time.
constexpr int32_t kTimedBuffFormGap = 3;
constexpr int32_t kFirstBuffKind = 21;
constexpr int32_t kLastBuffKind = 68;

// The row's second use argument as a number; 0 when empty or not a number.
int32_t UseArgument(const ItemCsvData& row) {
  if (row.arg2.empty()) return 0;
  try {
    return DataHelper::ParseInt32(row.arg2);
  } catch (const DataParseError&) {
    Debuger::LogWarning("item " + std::to_string(row.Id) + ": arg2 \"" + row.arg2 + "\" is not a number; 0 is used");
    return 0;
  }
}

bool TimedBuffConflict(int32_t buffId, std::span<const BuffSvrData> buffs) {
  return std::any_of(buffs.begin(), buffs.end(), [&](const BuffSvrData& held) {
    if (held.Times <= 0 || held.Id < kFirstTimedBuff || held.Id > kLastTimedBuff) return false;
    // With buff 10 asked for, a held 10 or 13 conflicts, while a held 11 is of another kind and
    // does not.
    return held.Id == buffId || std::abs(held.Id - buffId) == kTimedBuffFormGap;
  });
}

bool BuffKindConflict(int32_t buffId, std::span<const BuffSvrData> buffs) {
  const auto* kind = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
  if (!kind) {
    Debuger::LogWarning("the buff " + std::to_string(buffId) + " an item grants has no row; no conflict is assumed");
    return false;
  }
  return std::any_of(buffs.begin(), buffs.end(), [&](const BuffSvrData& held) {
    // Compares the Type of the two rows, not their ids, so different buffs of one Type exclude
    // each other. A held buff without a row is passed over.
    return held.Running() && held.BuffCsv && held.BuffCsv->Type == kind->Type;
  });
}

int64_t AtLeastZero(int64_t value) { return std::max<int64_t>(value, 0); }

}  // namespace

UseDecision UseRule(const ItemCsvData& row, int32_t level, std::span<const BuffSvrData> buffs, int32_t stackCount,
                    const std::function<bool()>& equipBagFull) {
  const std::string& kind = row.arg1;
  // Text that is not a number gives 0, which lies outside both buff ranges below and so leads to
  // no conflict check.
  const int32_t argument = UseArgument(row);
  if (kind == "3" && !row.arg2.empty() && level < argument) return {UseStep::Refused, kLevelTip};
  bool conflict = false;
  if (kind == "2" && argument >= kFirstTimedBuff && argument <= kLastTimedBuff) {
    conflict = TimedBuffConflict(argument, buffs);
  }
  // This range does not overlap the timed one, so the assignment cannot overwrite a conflict found
  // above.
  if ((kind == "2" || kind == "4") && argument >= kFirstBuffKind && argument <= kLastBuffKind) {
    conflict = BuffKindConflict(argument, buffs);
  }
  if (conflict) return {UseStep::Refused, kBuffTip};
  // Comes after the refusals so that a refused item does not also bring up the full-bag tip. An
  // empty function counts as having room.
  if ((row.subType == 1 || row.subType == 3) && equipBagFull && equipBagFull()) return {UseStep::NoRoom};
  // A stack of 1 is used and closes the popup. A stack of 5 with an id above the limit also uses
  // one, but leaves the popup open.
  if (stackCount < 2 || row.Id > kLastCountedUseItem) return {UseStep::UseOne, 0, stackCount == 1};
  return {UseStep::ChooseCount};
}

int64_t BuyMaximum(const BuyLimits& limits) {
  int64_t maximum = kNoLimit;
  if (limits.rowType == 2) {
    maximum = limits.dailyBase - limits.boughtToday;
    if (limits.vipShopTimes) {
      // The VIP allowance is added to the base: base 10, allowance 5 and 12 bought today leave 3.
      // Without a VIP row the same purchases give -2, which becomes 0 below.
      maximum = *limits.vipShopTimes == -1 ? kNoLimit : limits.dailyBase + *limits.vipShopTimes - limits.boughtToday;
    }
  }
  maximum = AtLeastZero(maximum);
  if (limits.pricePerUnit <= 0 || limits.goodsPerUnit <= 0) return 0;
  // Only gold and coin have a balance to check here; a price in another item leaves the maximum
  // unchanged.
  if (limits.priceItem == kGoldItem || limits.priceItem == kCoinItem) {
    const int64_t balance = limits.priceItem == kGoldItem ? limits.gold : limits.coin;
    maximum = std::min(maximum, AtLeastZero(balance / limits.pricePerUnit));
  }
  // maximum <= kNoLimit or a difference of 32-bit values, the count per unit a
  // 32-bit value: the product stays far inside 64 bits.
  if (limits.held + maximum * limits.goodsPerUnit > limits.upperLimit) {
    // Holding 95 of at most 120 at 10 per purchase leaves room for 25 / 10 = 2. This branch runs
    // only when the old maximum would pass the limit, so the new one cannot be larger. Holding
    // more than the limit gives 0.
    maximum = AtLeastZero((limits.upperLimit - limits.held) / limits.goodsPerUnit);
  }
  return maximum;
}

int64_t ExchangeMaximum(int64_t score, int64_t pricePerUnit, std::optional<int64_t> petsHeld) {
  if (pricePerUnit <= 0) return 0;
  int64_t maximum = AtLeastZero(score / pricePerUnit);
  // A score of 250 at 40 each allows 6, but 297 pets held leave room for 3.
  if (petsHeld) maximum = std::min(maximum, AtLeastZero(kPetLimit - *petsHeld));
  return maximum;
}

int64_t UseMaximum(int64_t stackCount) { return std::clamp<int64_t>(stackCount, 0, kUseAtMost); }

int32_t StartCount(int64_t maximum) { return maximum > 0 ? 1 : 0; }

int32_t CountAt(float position, int64_t maximum, int32_t least) {
  if (maximum <= 0) return 0;
  // Capped so the result fits the 32-bit return type. The clamp below needs least to be no greater
  // than this, which the default of 1 meets for any positive maximum.
  const int64_t top = std::min<int64_t>(maximum, std::numeric_limits<int32_t>::max());
  // In single precision, as the slider reports its position: 0.7 of 5 is
  // then the half 3.5, not 3.4999999. The default rounding mode rounds halves
  // to the even neighbour.
  const float scaled = std::nearbyint(std::clamp(position, 0.0f, 1.0f) * static_cast<float>(top));
  // Clamped in 64 bits before narrowing, because a float cannot hold every large count: the
  // greatest 32-bit value rounds up to 2147483648, one too many.
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(scaled), least, top));
}

float PositionOf(int64_t count, int64_t maximum) {
  if (maximum <= 0) return 1.0f;
  // Not clamped, so a count above the maximum gives a position above 1.
  return static_cast<float>(static_cast<double>(count) / static_cast<double>(maximum));
}

int32_t Step(int32_t count, int32_t delta, int64_t maximum, int32_t least) {
  if (maximum <= 0) return 0;
  const int64_t top = std::min<int64_t>(maximum, std::numeric_limits<int32_t>::max());
  // Added in 64 bits so that a large count and delta cannot overflow before the clamp.
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(count) + delta, least, top));
}

bool MinusEnabled(int64_t count, int32_t least) { return count > least; }

// At a maximum of 0 the count is 0, so plus is off, and minus is off too for a least of 0 or 1.
bool PlusEnabled(int64_t count, int64_t maximum) { return count < maximum; }

}  // namespace BagPopupRules
