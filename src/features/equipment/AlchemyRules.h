#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/OrderedMap.h"

// The alchemy dialog's decisions apart from its controls: how a material's
// held and needed counts read, whether the price is affordable and drawn
// red, the order of the purchase checks, and the points of a column.
// Stateless; main thread (the colour table logs what it clamps).
namespace AlchemyRules {

// The price item that counts as coin; any other price is taken as gold.
inline constexpr int32_t kCoinItem = 100001;
inline constexpr int32_t kMaterialCells = 5;

// "<color=#4CFF51>held</color>/need" in the short number form, red (E93F48)
// when fewer are held than needed.
[[nodiscard]] std::string MaterialText(int32_t held, int32_t need);

// A coin price is checked against the coin and drawn red when short; a gold
// price is checked against the gold but never drawn red.
struct PriceState {
  bool coinFull = true;
  bool goldFull = true;
  [[nodiscard]] bool Red() const { return !coinFull; }
};
[[nodiscard]] PriceState Price(int32_t itemId, int32_t amount, int32_t coin, int32_t gold);

// What a tap on the purchase button does, the first check that fails
// deciding: the deify level for a due advance, the end of alchemy, then the
// materials, the coin and the gold of the step on screen.
enum class Purchase { DeifyTooLow, Complete, MaterialsShort, CoinShort, GoldShort, AddPoints, LevelUp };
struct PurchaseFacts {
  int32_t state = 1;
  int32_t deifylevel = 0;
  // The deify level the advance of the player's alchemy level needs; none
  // when the advance table lacks the row.
  std::optional<int32_t> advanceDeifyLevel;
  bool materialFull = true;
  bool coinFull = true;
  bool goldFull = true;
};
[[nodiscard]] Purchase Decide(const PurchaseFacts& facts);

// The attribute's points: "0" without any, green for the attribute raised.
[[nodiscard]] std::string PointsText(const OrderedMap<int32_t, int32_t>& points, int32_t attributeId,
                                     int32_t raisedId);

}  // namespace AlchemyRules
