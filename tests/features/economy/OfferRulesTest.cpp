/*
 * Checks the arithmetic and display choices behind the recharge, VIP and basin screens by calling
 * their rules directly, with no window or engine running. Table rows are built from
 * comma-separated text through CsvCells, and purchase counts, bought ids and claimed gifts are
 * passed in as plain arguments, so a case states its whole input. The recharge and page rules are
 * called with complete inputs and judged by their return values. The basin roll is different:
 * Begin makes a Roll that Step then advances frame by frame, so its results depend on the steps
 * taken before.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "data/CsvCells.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"
#include "data/tables/VipCsvData.h"
#include "features/economy/BasinRules.h"
#include "features/economy/PageRules.h"
#include "features/economy/RechargeRules.h"

namespace {

// Builds a row in which the id and the eighth cell, the purchase limit, vary. The fourth cell is
// the description that a pack without a positive limit shows.
ChargePackCsvData Pack(int32_t id, int32_t limit) {
  return ChargePackCsvData(CsvCells::Split(std::to_string(id) + ",11,礼包,描述,pack_1,6,100002|60," +
                                           std::to_string(limit) + ",2"));
}

TEST(RechargeRulesTest, TheLimitedPeriodCountsWholeSecondsFromTheRolesCreationAndStopsAtZero) {
  struct Case {
    double since;
    int32_t left;
  };
  // Elapsed time is cut to whole seconds before it is subtracted: 1.5 s counts as 1 and leaves
  // 86399, and 86399.9 s counts as 86399 and leaves 1. At 90000 s the difference would be -3600,
  // which is held at 0.
  for (const Case& c : {Case{0, 86400}, Case{0.9, 86400}, Case{1.5, 86399}, Case{86399.9, 1}, Case{86400, 0},
                        Case{90000, 0}}) {
    EXPECT_EQ(RechargeRules::LeftTime(86400, c.since), c.left) << c.since;
  }
}

TEST(RechargeRulesTest, TheOtherPacksTabStaysWhileOneOfThemHasNoCountAndPack2000IsOnNeitherTab) {
  ChargePackCsvData limited = Pack(1001, 1);
  ChargePackCsvData boundary = Pack(2000, 1);
  ChargePackCsvData first = Pack(2001, 0);
  ChargePackCsvData second = Pack(2002, 0);
  const std::vector<ChargePackCsvData*> packs{&limited, &boundary, &first, &second};
  EXPECT_TRUE(RechargeRules::ShowsOtherTab(packs, {}));
  // The map goes from pack id to purchase count. Pack 2001 has an entry but 2002 has none, so the
  // tab stays; once both have one it goes, whatever the counts are.
  EXPECT_TRUE(RechargeRules::ShowsOtherTab(packs, {{2001, 3}}));
  EXPECT_FALSE(RechargeRules::ShowsOtherTab(packs, {{2001, 3}, {2002, 0}})) << "an entry of 0 counts";
  EXPECT_FALSE(RechargeRules::ShowsOtherTab({&limited, &boundary}, {})) << "2000 is no other pack";
  EXPECT_FALSE(RechargeRules::IsLimitedPack(2000));
  EXPECT_FALSE(RechargeRules::IsOtherPack(2000));
  EXPECT_TRUE(RechargeRules::IsLimitedPack(1999));
  EXPECT_TRUE(RechargeRules::IsOtherPack(2001));

  // The first flag belongs to tab 2 and the second to tab 3. Asking for a tab whose flag is false
  // falls back to tab 1, which needs neither flag.
  EXPECT_EQ(RechargeRules::ShownTab(2, false, true), 1);
  EXPECT_EQ(RechargeRules::ShownTab(3, true, false), 1);
  EXPECT_EQ(RechargeRules::ShownTab(2, true, false), 2);
  EXPECT_EQ(RechargeRules::ShownTab(1, false, false), 1);
}

TEST(RechargeRulesTest, APackShowsItsLimitPriceAndSoldOutMarkByItsPurchasesLeft) {
  struct Case {
    const char* what;
    int32_t limit;
    std::map<int32_t, int32_t> counts;
    // Zero here does not by itself mean sold out: a pack without a limit also has 0 left and can
    // still be tapped. The bought mark tells the two apart.
    int32_t left;
    std::string desc;
    bool price;
    bool bought;
    bool tappable;
  };
  // A positive limit replaces the description with the limit text, 0 means no limit and -1 not for
  // sale. What is left is the limit minus the count, held between 0 and the largest int32_t. For
  // the lowest count, 3 + 2147483648 = 2147483651 does not fit in 32 bits and is capped at
  // 2147483647; the highest count gives a negative number and so 0.
  const Case cases[] = {
      {"limit 3, never bought", 3, {}, 3, "限购3次", true, false, true},
      {"limit 3, bought twice", 3, {{1001, 2}}, 1, "限购3次", true, false, true},
      {"limit 3, sold out", 3, {{1001, 3}}, 0, "限购3次", false, true, false},
      {"limit 3, counted past it", 3, {{1001, 5}}, 0, "限购3次", false, true, false},
      {"no limit, bought often", 0, {{1001, 40}}, 0, "描述", true, false, true},
      {"not for sale", -1, {}, 0, "描述", false, false, false},
      {"another pack's count", 1, {{1002, 1}}, 1, "限购1次", true, false, true},
      // Counts at the ends of 32 bits, as a server may send them.
      {"the lowest count", 3, {{1001, std::numeric_limits<int32_t>::min()}}, std::numeric_limits<int32_t>::max(),
       "限购3次", true, false, true},
      {"the highest count", 3, {{1001, std::numeric_limits<int32_t>::max()}}, 0, "限购3次", false, true, false},
  };
  for (const Case& c : cases) {
    const RechargeRules::PackView view = RechargeRules::ViewOf(Pack(1001, c.limit), c.counts);
    EXPECT_EQ(view.left, c.left) << c.what;
    EXPECT_EQ(view.desc, c.desc) << c.what;
    EXPECT_EQ(view.priceShown, c.price) << c.what;
    EXPECT_EQ(view.bought, c.bought) << c.what;
    EXPECT_EQ(view.tappable, c.tappable) << c.what;
  }
}

TEST(RechargeRulesTest, TheDoubleBadgeShowsUntilTheDoublingOfferIsBought) {
  // The eighth cell makes the difference between the two rows: 1 here marks a doubling offer, 0 in
  // the next row a plain one.
  const ChargeShopCsvData doubling(CsvCells::Split("3,3,680元宝,购买获得680元宝,charge_3,68,680,1,1"));
  const ChargeShopCsvData plain(CsvCells::Split("4,4,1280元宝,d,charge_4,128,1280,0,1"));
  EXPECT_TRUE(RechargeRules::ShowsDouble(doubling, {}));
  // The list holds the ids of offers already bought. Buying 1 and 2 does not touch the badge of
  // offer 3; its own id does.
  EXPECT_TRUE(RechargeRules::ShowsDouble(doubling, {1, 2}));
  EXPECT_FALSE(RechargeRules::ShowsDouble(doubling, {3}));
  EXPECT_FALSE(RechargeRules::ShowsDouble(plain, {}));
  EXPECT_EQ(RechargeRules::PriceText(68), "¥ 68");
}

TEST(PageRulesTest, PagesStand510UnitsApartAndTheArrowsShowWhereANeighbourExists) {
  // The position is (1 - page) × 510, so page 11 gives -10 × 510 = -5100. Pages count from 1.
  EXPECT_FLOAT_EQ(PageRules::ContentX(1), 0);
  EXPECT_FLOAT_EQ(PageRules::ContentX(2), -510);
  EXPECT_FLOAT_EQ(PageRules::ContentX(11), -5100);
  EXPECT_FALSE(PageRules::ShowsLeft(1));
  EXPECT_TRUE(PageRules::ShowsLeft(2));
  EXPECT_TRUE(PageRules::ShowsRight(1, 2));
  EXPECT_FALSE(PageRules::ShowsRight(2, 2));
  // The arguments are the page, the step and the number of pages. A step past either end stays on
  // the page it started from.
  EXPECT_EQ(PageRules::Stepped(1, -1, 2), 1);
  EXPECT_EQ(PageRules::Stepped(1, 1, 2), 2);
  EXPECT_EQ(PageRules::Stepped(2, 1, 2), 2);
  // Levels below 1 have no page number of their own and open the first page.
  EXPECT_EQ(PageRules::VipPage(0), 1);
  EXPECT_EQ(PageRules::VipPage(-2), 1);
  EXPECT_EQ(PageRules::VipPage(4), 4);
}

TEST(PageRulesTest, TheVipBarMeasuresAgainstTheLevelsUpToTheNextOneAndAGiftIsClaimedOnceReached) {
  std::vector<VipCsvData> table;
  for (int32_t level = 0; level <= 10; ++level) {
    table.emplace_back(CsvCells::Split(std::to_string(level) + ",vip,d," + std::to_string(level * 10) +
                                       ",0,0,0,0,0,0,0,0,0,0,0,100002|5,0,0"));
  }
  // The pointers are collected in a second loop, once the table is full. Taken while rows were
  // still being added, they would dangle as soon as the vector grew and moved its elements.
  std::vector<VipCsvData*> rows;
  for (VipCsvData& row : table) rows.push_back(&row);
  EXPECT_EQ(PageRules::VipExpNeeded(rows, 3), 100) << "0 + 10 + 20 + 30 + 40";
  EXPECT_EQ(PageRules::VipExpNeeded(rows, 0), 10) << "rows 0 and 1";
  EXPECT_EQ(PageRules::VipExpNeeded(rows, 10), 550) << "the highest level sums the whole table";
  EXPECT_EQ(PageRules::VipExpNeeded({rows[0], rows[2]}, 1), 20) << "a missing level adds nothing";
  // Adding 1 to this level to find the next one would overflow a 32-bit integer. The answer must
  // still be the whole table, 0 + 10 + ... + 100 = 550.
  EXPECT_EQ(PageRules::VipExpNeeded(rows, std::numeric_limits<int32_t>::max()), 550) << "the largest level a server sends";

  using PageRules::GiftState;
  // The arguments are the page's level, whether it has a gift, the player's level and the claimed
  // levels. Being above the player's level outweighs a claim, as the case with level 4 in the
  // claimed list shows.
  EXPECT_EQ(PageRules::VipGift(3, true, 3, {}), GiftState::Claimable);
  EXPECT_EQ(PageRules::VipGift(2, true, 3, {1, 2}), GiftState::Claimed);
  EXPECT_EQ(PageRules::VipGift(4, true, 3, {4}), GiftState::None) << "above the level: neither";
  EXPECT_EQ(PageRules::VipGift(0, false, 3, {}), GiftState::None) << "a level without a gift has nothing to claim";
  EXPECT_EQ(PageRules::VipTitle(0), "特权 0");
  EXPECT_EQ(PageRules::LineBreaks("a$b$"), "a\nb\n");
}

// A roll stepped by frames of 1/30 s: the frame each place starts rolling
// in and the frame it shows its digit, the end, and the colours.
TEST(BasinRulesTest, EachPlaceRollsOnItsOwnClockAndStopsOnItsDigitLowestFirst) {
  constexpr float kFrame = 1.0f / 30.0f;
  // Far smaller than a frame of about 0.033 s, so being one frame early or late fails the checks
  // below.
  constexpr float kEps = 1e-3f;
  BasinRules::Roll roll = BasinRules::Begin(12345);
  // Place 0 is the highest digit, and a shorter number is padded with zeros in front.
  EXPECT_EQ(roll.getVal, (std::array<int32_t, 6>{0, 1, 2, 3, 4, 5}));
  std::array<float, 6> started{};
  std::array<float, 6> stopped{};
  // -1 marks a moment not seen yet. If a place never starts or stops, the mark survives and fails
  // the time checks.
  started.fill(-1);
  stopped.fill(-1);
  BasinRules::Frame last;
  float ended = -1;
  // 300 frames are 10 s, about twice the expected length, so a roll that never ends fails the
  // check on its end instead of looping forever.
  for (int frame = 1; frame <= 300; ++frame) {
    const float now = static_cast<float>(frame) * kFrame;
    const BasinRules::Frame drawn = BasinRules::Step(roll, kFrame);
    // Leaving before the assignment to last keeps the final frame that was drawn, whose digits are
    // checked after the loop.
    if (drawn.ended) {
      ended = now;
      break;
    }
    last = drawn;
    for (int i = 0; i < 6; ++i) {
      if (!drawn.places[i]) continue;
      if (started[i] < 0) started[i] = now;
      if (drawn.places[i]->stopped && stopped[i] < 0) stopped[i] = now;
    }
  }
  // Place i rolls from the first frame past 0.2 × i s; its clock reaches
  // 2 + 0.5 × (6 − i) s in the frame at 0.2 × i + that, and the next frame
  // shows its digit.
  for (int i = 0; i < 6; ++i) {
    const float start = 0.2f * static_cast<float>(i);
    // For place 0 this gives 0 + 2 + 3 = 5.0 s, for place 5 it gives 1 + 2 + 0.5 = 3.5 s. The
    // units therefore start last and stop first.
    const float stop = start + 2.0f + 0.5f * static_cast<float>(6 - i);
    EXPECT_NEAR(started[i], start + kFrame, kEps) << "place " << i;
    EXPECT_NEAR(stopped[i], stop + kFrame, kEps) << "place " << i;
  }
  EXPECT_NEAR(stopped[5], 3.5f + kFrame, kEps) << "the units stop first";
  EXPECT_NEAR(ended, 5.0f + 2 * kFrame, kEps) << "the first frame at 5.05 s or later ends the roll";
  EXPECT_FALSE(roll.running);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(last.places[i]) << i;
    EXPECT_TRUE(last.places[i]->stopped) << i;
    EXPECT_EQ(last.places[i]->digit, roll.getVal[i]) << i;
    // The leading zero in place 0 is padding and is not marked as won; the five real digits are.
    EXPECT_EQ(last.places[i]->won, i > 0) << "12345 has no hundred-thousands: place " << i;
  }
  EXPECT_FALSE(BasinRules::Step(roll, kFrame).ended) << "an ended roll draws nothing more";
}

TEST(BasinRulesTest, ARollingPlaceShowsItsClockInTwentiethsAndTheResultLineTheGainAgainstTheStake) {
  BasinRules::Roll roll = BasinRules::Begin(7);
  // One long step instead of many frames: 0.26 / 0.05 = 5.2, cut to 5. The digit of a rolling
  // place comes from its clock, since the value 7 has a 0 in place 0.
  BasinRules::Frame frame = BasinRules::Step(roll, 0.26f);
  ASSERT_TRUE(frame.places[0]);
  EXPECT_EQ(frame.places[0]->digit, 5) << "0.26 s of its clock: the 5th step";
  EXPECT_TRUE(frame.places[1]) << "0.26 s is past place 1's start";
  EXPECT_FALSE(frame.places[2]) << "place 2 waits until 0.4 s";
  EXPECT_EQ(BasinRules::Begin(1234567).getVal, (std::array<int32_t, 6>{2, 3, 4, 5, 6, 7})) << "six lowest digits";
  // The bracket holds the first number minus the second, 30 - 10 = 20. A loss, 5 - 20 = -15, keeps
  // the same arrow and colour and shows by its sign.
  EXPECT_EQ(BasinRules::ResultLine(30, 10), "30<color=#4CFF51>（↑20）</color>");
  EXPECT_EQ(BasinRules::ResultLine(5, 20), "5<color=#4CFF51>（↑-15）</color>");
  EXPECT_EQ(BasinRules::UsesLeft(0), 7);
  EXPECT_EQ(BasinRules::UsesLeft(7), 0);
}

}  // namespace
