// The pure rules of the treasure hunt, the practice stages and the boss list.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/records/StageSvrData.h"
#include "features/stages/BossListRules.h"
#include "features/stages/PracticeRules.h"
#include "features/stages/TreasureRules.h"

namespace {

// The sum is the constant, or 5 without one, plus the VIP extra, or 0 without one, plus 5 for each
// card: no constant, 4 and both cards make 5 + 4 + 10 = 19. A sum past 32 bits is held at the
// largest value.
TEST(TreasureRulesTest, TheCapacityAddsTheVipExtraAndFiveCellsPerRunningCard) {
  struct Case {
    std::optional<int32_t> constant;
    std::optional<int32_t> vip;
    bool month;
    bool year;
    int32_t capacity;
  };
  for (const Case& c : {Case{std::nullopt, std::nullopt, false, false, 5}, Case{8, std::nullopt, false, false, 8},
                        Case{5, 3, false, false, 8}, Case{5, 0, true, false, 10}, Case{5, 0, false, true, 10},
                        Case{5, 2, true, true, 17}, Case{std::nullopt, 4, true, true, 19},
                        Case{std::numeric_limits<int32_t>::max(), 1, true, true, std::numeric_limits<int32_t>::max()}}) {
    EXPECT_EQ(TreasureRules::BagCapacity(c.constant, c.vip, c.month, c.year), c.capacity)
        << c.constant.value_or(-1) << " " << c.vip.value_or(-1) << " " << c.month << c.year;
  }
}

TEST(TreasureRulesTest, ScrollsAreShownInInstanceOrderUpToTheCapacityAndNeverBeyondTheCells) {
  // Keys are instance ids and values are item ids, so the order follows the key: instance 4 comes
  // first although its item id is the highest.
  const std::map<int32_t, int32_t> bag = {{30, 110001}, {4, 111001}, {17, 110003}, {9, 110002}};
  EXPECT_EQ(TreasureRules::ShownScrolls(bag, 5),
            (std::vector<std::pair<int32_t, int32_t>>{{4, 111001}, {9, 110002}, {17, 110003}, {30, 110001}}));
  EXPECT_EQ(TreasureRules::ShownScrolls(bag, 2), (std::vector<std::pair<int32_t, int32_t>>{{4, 111001}, {9, 110002}}));
  EXPECT_TRUE(TreasureRules::ShownScrolls(bag, 0).empty());

  std::map<int32_t, int32_t> full;
  // Forty scrolls with a capacity of 35 still give 25, the number of cells, so the smaller of the
  // two limits counts.
  for (int32_t i = 1; i <= 40; ++i) full[i] = 110001;
  EXPECT_EQ(TreasureRules::ShownScrolls(full, 35).size(), 25u) << "a capacity above the cells";
}

TEST(TreasureRulesTest, TheLevelRequirementIsTheWholeNumberOfItsText) {
  EXPECT_EQ(TreasureRules::RequiredLevel("10"), 10);
  EXPECT_EQ(TreasureRules::RequiredLevel(""), 0);
  // Digits followed by other characters count as no number at all, rather than as the leading 1.
  EXPECT_EQ(TreasureRules::RequiredLevel("1x"), 0);
}

TEST(TreasureRulesTest, TheSkinCostComesFromTheWornRowOrFromTheLevel) {
  // The second number of each pair is the amount: the first pair gives the items and the second
  // the gold. With a row present the level plays no part.
  const std::vector<std::vector<int32_t>> row = {{100174, 2}, {100002, 200}};
  const TreasureRules::SkinCost worn = TreasureRules::SkinEventCost(&row, 2);
  EXPECT_EQ(worn.items, 2);
  EXPECT_EQ(worn.gold, 200);
  // Without a row the level sets the price: level 3 gives 15 items and 150 gold, which fits 5 and
  // 50 per level.
  const TreasureRules::SkinCost none = TreasureRules::SkinEventCost(nullptr, 3);
  EXPECT_EQ(none.items, 15);
  EXPECT_EQ(none.gold, 150);
}

TEST(PracticeRulesTest, AnOpenRunDecidesTheTabAndTheButtons) {
  EXPECT_EQ(PracticeRules::OpeningDifficulty(3, std::nullopt), 3);
  // The open run's difficulty overrides the one asked for; a result of 0 from either source
  // becomes 1.
  EXPECT_EQ(PracticeRules::OpeningDifficulty(1, 2), 2);
  EXPECT_EQ(PracticeRules::OpeningDifficulty(0, std::nullopt), 1);
  EXPECT_EQ(PracticeRules::OpeningDifficulty(3, 0), 1) << "an open run of difficulty 0";

  struct Case {
    int32_t status;
    int32_t tab;
    int32_t diff;
    bool start;
    bool settle;
  };
  // Status 1 is the open run: it hides start on every tab and offers settle only on the tab of its
  // own difficulty. The other statuses tried, 0, 2 and 3, offer start alone.
  for (const Case& c : {Case{1, 2, 2, false, true}, Case{1, 1, 2, false, false}, Case{1, 3, 2, false, false},
                        Case{2, 1, 1, true, false}, Case{0, 1, 1, true, false}, Case{3, 2, 2, true, false}}) {
    const PracticeRules::Buttons buttons = PracticeRules::ButtonsOf(c.status, c.tab, c.diff);
    EXPECT_EQ(buttons.start, c.start) << c.status << " " << c.tab;
    EXPECT_EQ(buttons.settle, c.settle) << c.status << " " << c.tab;
  }
}

TEST(PracticeRulesTest, TheDropGridGrowsFromTheThirdRowOfFour) {
  // Up to eight drops fill two rows and yield no height. Nine to twelve make three rows at 381,
  // and a thirteenth opens a fourth, 132 higher at 513.
  for (const int32_t drops : {0, 1, 4, 5, 8}) EXPECT_FALSE(PracticeRules::DropGridHeight(drops)) << drops;
  EXPECT_EQ(PracticeRules::DropGridHeight(9), 381);
  EXPECT_EQ(PracticeRules::DropGridHeight(12), 381);
  EXPECT_EQ(PracticeRules::DropGridHeight(13), 513);
}

TEST(BossListRulesTest, TheDemonLimitNeedsARecordThatUsedIt) {
  StageSvrData record;
  record.ChallNum = 9;
  // With a limit of 0 a count of 0 would already reach it, so the null record has to be decided
  // before any comparison.
  EXPECT_FALSE(BossListRules::DemonLimitReached(nullptr, 0)) << "no record is never refused";
  EXPECT_FALSE(BossListRules::DemonLimitReached(&record, 10));
  record.ChallNum = 10;
  EXPECT_TRUE(BossListRules::DemonLimitReached(&record, 10));
}

TEST(BossListRulesTest, SpreadBossesComeInKeyOrderWithoutTheOtherPlays) {
  // The vector gets its full size at once because the records below point into it, and growth
  // would leave those pointers dangling.
  std::vector<StageSvrData> stored(9);
  const int32_t keys[] = {1007, StageSvrData::kTreasureFight, 1002, StageSvrData::EST_Spread, 8000, 1999,
                          StageSvrData::kRandomEventTreasureFight, 9000, StageSvrData::EST_Abyss};
  std::vector<const StageSvrData*> records;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    stored[i].Id = keys[i];
    records.push_back(&stored[i]);
  }
  std::vector<int32_t> shown;
  for (const StageSvrData* boss : BossListRules::SpreadBosses(records)) shown.push_back(boss->Id);
  // The three ordinary keys return sorted, though they were stored as 1007, 1002, 1999; the named
  // plays, 8000 and 9000 are dropped.
  EXPECT_EQ(shown, (std::vector<int32_t>{1002, 1007, 1999}));
}

// Stars are indexed from 0, so grade 2 lights stars 0 and 1, and grade 0 lights none.
TEST(BossListRulesTest, StarsBelowTheGradeAreLit) {
  EXPECT_TRUE(BossListRules::StarLit(0, 2));
  EXPECT_TRUE(BossListRules::StarLit(1, 2));
  EXPECT_FALSE(BossListRules::StarLit(2, 2));
  EXPECT_FALSE(BossListRules::StarLit(0, 0));
}

}  // namespace
