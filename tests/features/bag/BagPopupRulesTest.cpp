/*
 * Checks the rules behind the bag's item popup as plain function calls: the use decision, the
 * largest counts for using, buying and exchanging, and the arithmetic of the slider and its
 * buttons. The use cases read buff rows through the DataManager store, so their fixture empties
 * and refills it. The maximum and chooser cases need no fixture, because they pass in the values
 * they depend on. The larger tests are tables of cases run in a loop, with SCOPED_TRACE naming the
 * case that fails.
 */
#include "features/bag/BagPopupRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/records/BuffSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "support/StoreRows.h"

namespace {

using BagPopupRules::UseStep;

// An item row: id, subType, arg1 and arg2; consumable, every other cell plain.
ItemCsvData Item(int32_t id, int32_t subType, const std::string& arg1, const std::string& arg2) {
  // The row is one comma-separated line, so a comma inside arg1 or arg2 would shift the cells
  // after it. Item(100205, 0, "3", "30") gives "100205,物品,2,2,0,item,3,0,,2000000000,3,30,,说明,".
  return ItemCsvData(CsvCells::Split(std::to_string(id) + ",物品,2,2," + std::to_string(subType) +
                                     ",item,3,0,,2000000000," + arg1 + "," + arg2 + ",,说明,"));
}

// The table row is looked up at the moment of the call, so a kind's row has to be in the store
// before its buff is built.
BuffSvrData Buff(int32_t id, int32_t times, int64_t expire = 0) {
  BuffSvrData buff;
  buff.Id = id;
  buff.Times = times;
  buff.Expire = expire;
  buff.BuffCsv = DataManager::Get<BuffCsvData>(RecordKey::Int(id));
  return buff;
}

class BagPopupRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting from an empty store keeps rows left by another test in the same process from
    // changing a decision.
    DataManager::ReleaseStore();
    // Buff kinds: 22 and 26 raise attribute 9, 23 attribute 10.
    testsupport::AddRow<BuffCsvData>("22,一阶掉落符,9,1000,1000,buff,道具,100229,");
    testsupport::AddRow<BuffCsvData>("23,一阶招财符,10,1000,1000,buff,道具,100230,");
    testsupport::AddRow<BuffCsvData>("26,二阶掉落符,9,2000,2000,buff,道具,100233,");
  }
  void TearDown() override { DataManager::ReleaseStore(); }
};

// Neighbouring cases differ in as little as possible, so each pair marks one edge of the rule:
// level 29 against 30 for the gate, buff 13 against 11 for the conflict, id 100227 against 100228
// for the count chooser.
TEST_F(BagPopupRulesTest, TheUseRuleDecidesInItsOrder) {
  struct Case {
    const char* what;
    ItemCsvData row;
    int32_t level;
    std::vector<BuffSvrData> buffs;
    int32_t stack;
    bool bagFull;
    UseStep step;
    // 0 stands for no tip; NoRoom also expects 0 here, so only the refusals carry a number.
    int32_t tip;
    bool closeAfter;
    // Whether the rule is expected to call the room callback at all, which is separate from the
    // answer the callback would give.
    bool asksForRoom;
  };
  // What counts as a running buff depends on the item. For arg2 10, buff 13 with Times 0 and
  // Expire 500 does not refuse, while for arg2 26, buff 22 with Times 0 is refused by its Expire
  // alone. Buffs 22 and 26 clash because both raise attribute 9; buff 23 raises attribute 10 and
  // lets the item through.
  const std::vector<Case> cases = {
      {"level gate below", Item(100205, 0, "3", "30"), 29, {}, 3, false, UseStep::Refused, 10058, false, false},
      {"level gate reached", Item(100205, 0, "3", "30"), 30, {}, 3, false, UseStep::ChooseCount, 0, false, false},
      {"timed buff of the other form", Item(100211, 0, "2", "10"), 50, {Buff(13, 2)}, 3, false, UseStep::Refused,
       10059, false, false},
      {"timed buff of the same id", Item(100211, 0, "2", "10"), 50, {Buff(10, 1)}, 3, false, UseStep::Refused, 10059,
       false, false},
      {"timed buff of another kind", Item(100211, 0, "2", "10"), 50, {Buff(11, 2)}, 3, false, UseStep::ChooseCount, 0,
       false, false},
      {"timed buff used up", Item(100211, 0, "2", "10"), 50, {Buff(13, 0, 500)}, 3, false, UseStep::ChooseCount, 0,
       false, false},
      {"buff kind running by Expire only", Item(100233, 0, "2", "26"), 50, {Buff(22, 0, 1700000000)}, 3, false,
       UseStep::Refused, 10059, false, false},
      {"buff kind through arg1 4", Item(100233, 0, "4", "26"), 50, {Buff(22, 4)}, 3, false, UseStep::Refused, 10059,
       false, false},
      {"buff of another kind", Item(100233, 0, "2", "26"), 50, {Buff(23, 4, 1700000000)}, 3, false, UseStep::UseOne,
       0, false, false},
      {"a conflict is told before the bag is asked", Item(100203, 1, "2", "10"), 50, {Buff(10, 1)}, 1, true,
       UseStep::Refused, 10059, false, false},
      {"subType 1 with a full bag", Item(100203, 1, "", ""), 50, {}, 1, true, UseStep::NoRoom, 0, false, true},
      {"subType 3 with room", Item(100204, 3, "", ""), 50, {}, 1, false, UseStep::UseOne, 0, true, true},
      {"subType 0 never asks", Item(100200, 0, "", ""), 50, {}, 1, true, UseStep::UseOne, 0, true, false},
      {"a stack of 1 closes", Item(100200, 0, "", ""), 50, {}, 1, false, UseStep::UseOne, 0, true, false},
      {"id above 100227 uses one and stays", Item(100228, 0, "", ""), 50, {}, 5, false, UseStep::UseOne, 0, false,
       false},
      {"id 100227 chooses", Item(100227, 0, "", ""), 50, {}, 2, false, UseStep::ChooseCount, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool asked = false;
    // The room question is passed as a callback so that the test can see if it was asked. In the
    // conflict case the bag is full, yet the callback must stay uncalled.
    const auto decision = BagPopupRules::UseRule(c.row, c.level, c.buffs, c.stack, [&] {
      asked = true;
      return c.bagFull;
    });
    EXPECT_EQ(decision.step, c.step);
    EXPECT_EQ(decision.tip, c.tip);
    EXPECT_EQ(decision.closeAfter, c.closeAfter);
    EXPECT_EQ(asked, c.asksForRoom);
  }
}

TEST_F(BagPopupRulesTest, TheUseChooserOffersAtMost99) {
  EXPECT_EQ(BagPopupRules::UseMaximum(150), 99);
  EXPECT_EQ(BagPopupRules::UseMaximum(99), 99);
  EXPECT_EQ(BagPopupRules::UseMaximum(7), 7);
}

// The result starts at 9999999 and the tightest limit lowers it. Each case changes a copy of one
// plain row, so the limit named in the case is the one that decides.
TEST(BagPopupMaximumTest, BuyFollowsTheDailyLimitTheBalanceAndTheHoldingLimit) {
  using BagPopupRules::BuyLimits;
  // A row of 1 item for 10 coins, plenty held of nothing.
  BuyLimits plain;
  plain.rowType = 1;
  plain.priceItem = 100001;
  plain.pricePerUnit = 10;
  // 1000000000 coins at 10 each would pay for 100000000 units, above the 9999999 start, so the
  // balance does not bind until a case changes it.
  plain.coin = 1'000'000'000;
  plain.goodsPerUnit = 1;
  plain.upperLimit = 2'000'000'000;
  // Works on a copy, so a change made for one case never reaches the next. The maximum is computed
  // while the table is being built; the loop below only compares.
  auto with = [&](auto change) {
    BuyLimits limits = plain;
    change(limits);
    return BagPopupRules::BuyMaximum(limits);
  };
  struct Case {
    const char* what;
    int64_t maximum;
    int64_t expected;
  };
  // The daily limit is base plus VIP times less what was bought: 10 + 5 - 12 = 3. The balance
  // divides downwards, 120 / 50 = 2, and so does the free holding space, (100 - 75) / 10 = 2.
  const Case cases[] = {
      {"no limit but the start", with([](BuyLimits&) {}), 9999999},
      {"daily limit with VIP", with([](BuyLimits& l) {
         l.rowType = 2, l.dailyBase = 10, l.vipShopTimes = 5, l.boughtToday = 12;
       }), 3},
      {"daily limit without a VIP row", with([](BuyLimits& l) { l.rowType = 2, l.dailyBase = 5, l.boughtToday = 2; }),
       3},
      {"unlimited VIP", with([](BuyLimits& l) {
         // -1 lifts the daily limit instead of being added to it; as a plain number it would give
         // 10 - 1 - 12, which is below zero.
         l.rowType = 2, l.dailyBase = 10, l.vipShopTimes = -1, l.boughtToday = 12;
       }), 9999999},
      {"bought more than allowed", with([](BuyLimits& l) { l.rowType = 2, l.dailyBase = 5, l.boughtToday = 9; }), 0},
      {"50 gold each, 120 held", with([](BuyLimits& l) { l.priceItem = 100002, l.pricePerUnit = 50, l.gold = 120; }),
       2},
      {"50 gold each, 40 held", with([](BuyLimits& l) { l.priceItem = 100002, l.pricePerUnit = 50, l.gold = 40; }), 0},
      {"another currency does not limit", with([](BuyLimits& l) { l.priceItem = 100005, l.coin = 0; }), 9999999},
      {"10 a unit, 75 of 100 held", with([](BuyLimits& l) { l.goodsPerUnit = 10, l.held = 75, l.upperLimit = 100; }),
       2},
      {"more held than the limit", with([](BuyLimits& l) { l.held = 120, l.upperLimit = 100; }), 0},
      {"the holding test does not overflow", with([](BuyLimits& l) {
         // One unit fills the limit exactly and must still be allowed. Two units would be
         // 4000000000 goods, beyond a signed 32-bit number, so a product taken in 32 bits could
         // not be compared with the limit.
         l.goodsPerUnit = 2'000'000'000, l.held = 0, l.upperLimit = 2'000'000'000;
       }), 1},
      {"price 0", with([](BuyLimits& l) { l.pricePerUnit = 0; }), 0},
      {"price 0 in another currency", with([](BuyLimits& l) { l.priceItem = 100005, l.pricePerUnit = 0; }), 0},
      {"0 goods a unit", with([](BuyLimits& l) { l.goodsPerUnit = 0; }), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.maximum, c.expected);
  }
}

// The score is divided downwards, so 119 / 20 gives 5 as 100 / 20 does. An empty third argument
// means that no room limit applies.
TEST(BagPopupMaximumTest, ExchangeDividesTheScoreAndLeavesRoomForPets) {
  EXPECT_EQ(BagPopupRules::ExchangeMaximum(100, 20, std::nullopt), 5);
  EXPECT_EQ(BagPopupRules::ExchangeMaximum(119, 20, std::nullopt), 5);
  EXPECT_EQ(BagPopupRules::ExchangeMaximum(19, 20, std::nullopt), 0);
  // The score pays for 4000 / 800 = 5, but at 298 only 2 places remain up to 300, and the smaller
  // number wins. At 305 the room would be -5 and the result is held at 0.
  EXPECT_EQ(BagPopupRules::ExchangeMaximum(4000, 800, 298), 2);
  EXPECT_EQ(BagPopupRules::ExchangeMaximum(4000, 800, 300), 0);
  EXPECT_EQ(BagPopupRules::ExchangeMaximum(4000, 800, 305), 0);
  // A price of 0 gives 0 and must never reach the division.
  EXPECT_EQ(BagPopupRules::ExchangeMaximum(4000, 0, std::nullopt), 0);
}

TEST(BagPopupChooserTest, TheSliderRoundsHalvesToEvenAndNeverGivesZero) {
  struct Case {
    float position;
    int64_t maximum;
    int32_t count;
  };
  // 0.5 of 5 is 2.5 and goes to the even 2, while 0.7 of 5 goes up to 4. 0.7f lies slightly below
  // 0.7, so the product is 3.5 only when rounded to float; in double it would stay under the half
  // and give 3. 0.05 of 5 rounds to 0 and is raised to 1.
  const Case cases[] = {
      {0.5f, 5, 2}, {0.3f, 5, 2}, {0.7f, 5, 4}, {0.0f, 5, 1}, {0.05f, 5, 1}, {1.0f, 5, 5},
      {0.5f, 1, 1}, {0.0f, 99, 1}, {1.0f, 9999999, 9999999},
      // Nothing to choose: the count stays 0 wherever the handle is dragged.
      {0.6f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " of " + std::to_string(c.maximum));
    EXPECT_EQ(BagPopupRules::CountAt(c.position, c.maximum), c.count);
  }
  EXPECT_FLOAT_EQ(BagPopupRules::PositionOf(2, 5), 0.4f);
  // With nothing to choose the handle rests at the far end, which also avoids dividing 0 by 0.
  EXPECT_FLOAT_EQ(BagPopupRules::PositionOf(0, 0), 1.0f);
}

TEST(BagPopupChooserTest, TheButtonsStepWithinOneAndTheMaximum) {
  EXPECT_EQ(BagPopupRules::StartCount(5), 1);
  EXPECT_EQ(BagPopupRules::StartCount(0), 0);
  EXPECT_EQ(BagPopupRules::Step(1, +1, 5), 2);
  EXPECT_EQ(BagPopupRules::Step(5, +1, 5), 5);
  EXPECT_EQ(BagPopupRules::Step(1, -1, 5), 1);
  // With a maximum of 0 the upper bound wins over the lower bound of 1, so the count cannot leave
  // 0.
  EXPECT_EQ(BagPopupRules::Step(0, +1, 0), 0);
  // A largest count of 1: both buttons off.
  EXPECT_FALSE(BagPopupRules::MinusEnabled(1));
  EXPECT_FALSE(BagPopupRules::PlusEnabled(1, 1));
  EXPECT_TRUE(BagPopupRules::MinusEnabled(2));
  EXPECT_TRUE(BagPopupRules::PlusEnabled(4, 5));
  EXPECT_FALSE(BagPopupRules::PlusEnabled(0, 0));
}

}  // namespace
