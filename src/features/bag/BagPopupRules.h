#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class BuffSvrData;
class ItemCsvData;

// The item popup's decisions, apart from its controls so that each can be
// checked as a table of cases: whether a tap on Use uses the item, refuses it
// or opens the quantity chooser, the largest quantity of each chooser, and
// the quantity chooser's slider and buttons. Maxima are 64-bit: a balance
// times a count per unit does not fit 32 bits, and a price or a count per
// unit of 0 gives 0 without dividing. UseRule reads buff rows from the store
// (main thread); everything else is pure.
namespace BagPopupRules {

inline constexpr int32_t kLevelTip = 10058;
inline constexpr int32_t kBuffTip = 10059;
// The use chooser offers at most this many at once.
inline constexpr int32_t kUseAtMost = 99;
// Items above this id are used one at a time whatever the stack holds.
inline constexpr int32_t kLastCountedUseItem = 100227;
// The shop's "no limit": the start of every purchase maximum.
inline constexpr int64_t kNoLimit = 9999999;
inline constexpr int32_t kPetLimit = 300;
inline constexpr int32_t kCoinItem = 100001;
inline constexpr int32_t kGoldItem = 100002;

enum class UseStep {
  // A tip says why; nothing is sent.
  Refused,
  // The equipment bag is full; its check has shown its own tip.
  NoRoom,
  // Use one at once; closeAfter when that was the last of the stack.
  UseOne,
  // Open the quantity chooser.
  ChooseCount,
};

struct UseDecision {
  UseStep step = UseStep::Refused;
  int32_t tip = 0;
  bool closeAfter = false;
};

// The use rule, in its order: the level gate, the timed-buff and buff-kind
// conflicts, room in the equipment bag (equipBagFull is asked only for items
// that need it, because asking shows its tip), then one at once for a stack
// below 2 or an item above kLastCountedUseItem, else the chooser.
[[nodiscard]] UseDecision UseRule(const ItemCsvData& row, int32_t level, std::span<const BuffSvrData> buffs,
                                  int32_t stackCount, const std::function<bool()>& equipBagFull);

// What bounds a purchase of one shop row.
struct BuyLimits {
  // The row's Type; 2 shares the daily limit.
  int32_t rowType = 0;
  // Constant 5: the daily base of Type 2 purchases.
  int64_t dailyBase = 0;
  // ShopTimes of the VIP row of the player's level (-1 unlimited); none without a row.
  std::optional<int64_t> vipShopTimes;
  int64_t boughtToday = 0;
  int32_t priceItem = 0;
  int64_t pricePerUnit = 0;
  int64_t gold = 0;
  int64_t coin = 0;
  // What the player holds of the goods, and how many one purchase gives.
  int64_t held = 0;
  int64_t goodsPerUnit = 0;
  int64_t upperLimit = 0;
};
[[nodiscard]] int64_t BuyMaximum(const BuyLimits& limits);
// Score over price per unit; a pet row is capped by the room left under
// kPetLimit when the pets held are known.
[[nodiscard]] int64_t ExchangeMaximum(int64_t score, int64_t pricePerUnit, std::optional<int64_t> petsHeld);
[[nodiscard]] int64_t UseMaximum(int64_t stackCount);

// The quantity chooser. A count lies in least (1, or 0 where none is a
// choice) to the maximum, or is 0 when the maximum is 0 (nothing can be
// chosen).
[[nodiscard]] int32_t StartCount(int64_t maximum);
// The slider at position 0 to 1: position x maximum rounded to the nearest
// whole number, halves to the even neighbour, at least least.
[[nodiscard]] int32_t CountAt(float position, int64_t maximum, int32_t least = 1);
// The slider position that shows a count: count / maximum, 1 for a maximum of 0.
[[nodiscard]] float PositionOf(int64_t count, int64_t maximum);
// Minus and plus: one step, held within least and the maximum.
[[nodiscard]] int32_t Step(int32_t count, int32_t delta, int64_t maximum, int32_t least = 1);
[[nodiscard]] bool MinusEnabled(int64_t count, int32_t least = 1);
[[nodiscard]] bool PlusEnabled(int64_t count, int64_t maximum);

}  // namespace BagPopupRules
