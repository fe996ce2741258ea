/*
 * Feeds literal numbers to the alchemy rules, with no window, store or player behind them, and
 * pins the text or decision that comes back. The longer tests run a table of rows, each with a
 * label that is streamed into the failure message. Counts come back as rich text, with the colour
 * tag around the held or raised number and nothing else.
 */
#include "features/equipment/AlchemyRules.h"

#include <gtest/gtest.h>

#include "data/DataHelperAlchemy.h"

namespace {

using namespace AlchemyRules;

TEST(AlchemyRulesTest, MaterialCountsAreGreenWhenHeldAndRedWhenShort) {
  EXPECT_EQ(MaterialText(5, 5), "<color=#4CFF51>5</color>/5");
  EXPECT_EQ(MaterialText(0, 3), "<color=#E93F48>0</color>/3");
  // The two halves are shortened to units of 10000 with the fraction dropped, so 123456 reads as
  // 12 units.
  EXPECT_EQ(MaterialText(123456, 20000), "<color=#4CFF51>12万</color>/2万");
}

TEST(AlchemyRulesTest, ACoinPriceIsRedWhenShortAndAGoldPriceNever) {
  struct Case {
    const char* what;
    int32_t item, amount, coin, gold;
    bool coinFull, goldFull, red;
  };
  // The currency that is not the price is set to 0 or 9999, which shows that one cannot stand in
  // for the other. A coin price of 101 against 100 held is red, while a gold price of 51 against
  // 50 clears goldFull yet stays uncoloured.
  const Case cases[] = {
      {"coin held", kCoinItem, 100, 100, 0, true, true, false},
      {"coin short", kCoinItem, 101, 100, 9999, false, true, true},
      {"gold held", 100002, 50, 0, 50, true, true, false},
      {"gold short", 100002, 51, 9999, 50, true, false, false},
  };
  for (const Case& c : cases) {
    const PriceState price = Price(c.item, c.amount, c.coin, c.gold);
    EXPECT_EQ(price.coinFull, c.coinFull) << c.what;
    EXPECT_EQ(price.goldFull, c.goldFull) << c.what;
    EXPECT_EQ(price.Red(), c.red) << c.what;
  }
}

TEST(AlchemyRulesTest, PurchaseChecksRunInOrderAndTheFirstFailureDecides) {
  using DataHelper::kAlchemyAddPoints;
  using DataHelper::kAlchemyAdvanceDue;
  using DataHelper::kAlchemyComplete;
  struct Case {
    const char* what;
    // In order: the alchemy state, the deify level held, the level the advance needs (nullopt when
    // its row is absent), then whether materials, coin and gold suffice.
    PurchaseFacts facts;
    Purchase decided;
  };
  // Rows that expect a refusal leave the later checks failing too, so a changed order would give a
  // different answer. An advance with no known level requirement goes through.
  const Case cases[] = {
      {"advance due, deify level too low, all short", {kAlchemyAdvanceDue, 0, 1, false, false, false},
       Purchase::DeifyTooLow},
      {"advance due at its deify level", {kAlchemyAdvanceDue, 1, 1, true, true, true}, Purchase::LevelUp},
      {"advance due without its row", {kAlchemyAdvanceDue, 0, std::nullopt, true, true, true}, Purchase::LevelUp},
      {"complete before any shortage", {kAlchemyComplete, 0, 5, false, false, false}, Purchase::Complete},
      {"materials before coin and gold", {kAlchemyAddPoints, 0, 5, false, false, false}, Purchase::MaterialsShort},
      {"coin before gold", {kAlchemyAddPoints, 0, 5, true, false, false}, Purchase::CoinShort},
      {"gold", {kAlchemyAddPoints, 0, 5, true, true, false}, Purchase::GoldShort},
      {"everything held: points", {kAlchemyAddPoints, 0, 5, true, true, true}, Purchase::AddPoints},
      {"the deify check is only for a due advance", {kAlchemyAddPoints, 0, 5, true, true, true}, Purchase::AddPoints},
  };
  for (const Case& c : cases) EXPECT_EQ(Decide(c.facts), c.decided) << c.what;
}

TEST(AlchemyRulesTest, PointsReadZeroWithoutAnyAndGreenForTheRaisedAttribute) {
  const OrderedMap<int32_t, int32_t> points{{2, 7}, {5, 3}};
  EXPECT_EQ(PointsText(points, 1, 2), "0");
  EXPECT_EQ(PointsText(points, 2, 2), "<color=#4CFF51>7</color>");
  EXPECT_EQ(PointsText(points, 5, 2), "3");
  EXPECT_EQ(PointsText(points, 1, 1), "0") << "an attribute without points is never green";
}

}  // namespace
