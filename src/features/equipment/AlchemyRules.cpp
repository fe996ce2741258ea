/*
 * Turns counts and balances handed in by the caller into coloured text, affordability flags and
 * one purchase verdict. Price supplies two of the flags that Decide weighs, and the two text
 * functions share Coloured for their markup.
 */
#include "features/equipment/AlchemyRules.h"

#include "app/StringUtil.h"
#include "data/DataHelperAlchemy.h"
#include "ui/dialogs/PopupRules.h"

namespace AlchemyRules {
namespace {

// 1-based qualities of the colour table.
constexpr int32_t kGreen = 2;
constexpr int32_t kRed = 6;

std::string Coloured(int32_t quality, const std::string& text) {
  return "<color=#" + PopupRules::QualityColorHex(quality) + ">" + text + "</color>";
}

}  // namespace

std::string MaterialText(int32_t held, int32_t need) {
  return Coloured(held >= need ? kGreen : kRed, StringUtil::ChangeNumSimStyle(held)) + "/" +
         StringUtil::ChangeNumSimStyle(need);
}

// One flag is computed and the other keeps its default true: a coin price of 500 against 300 coin
// gives coinFull false, goldFull true.
PriceState Price(int32_t itemId, int32_t amount, int32_t coin, int32_t gold) {
  PriceState price;
  if (itemId == kCoinItem) {
    price.coinFull = coin >= amount;
  } else {
    price.goldFull = gold >= amount;
  }
  return price;
}

Purchase Decide(const PurchaseFacts& facts) {
  // Without an advance level the comparison is skipped and the later checks decide.
  if (facts.state == DataHelper::kAlchemyAdvanceDue && facts.advanceDeifyLevel &&
      facts.deifylevel < *facts.advanceDeifyLevel) {
    return Purchase::DeifyTooLow;
  }
  if (facts.state == DataHelper::kAlchemyComplete) return Purchase::Complete;
  if (!facts.materialFull) return Purchase::MaterialsShort;
  if (!facts.coinFull) return Purchase::CoinShort;
  if (!facts.goldFull) return Purchase::GoldShort;
  return facts.state == DataHelper::kAlchemyAddPoints ? Purchase::AddPoints : Purchase::LevelUp;
}

std::string PointsText(const OrderedMap<int32_t, int32_t>& points, int32_t attributeId, int32_t raisedId) {
  const auto found = points.find(attributeId);
  if (found == points.end()) return "0";
  const std::string value = std::to_string(found->second);
  // An attribute missing from the map has already returned a plain "0", so green needs an entry.
  return attributeId == raisedId ? Coloured(kGreen, value) : value;
}

}  // namespace AlchemyRules
