/*
 * Checks the dungeon rules as plain functions: level labels, ticket counts, the state of a list
 * item, the entry parts by stage type and the text of the daily count. Each test compares inputs
 * with expected results, with cases on both sides of the points where the answer changes. No
 * window or data store is needed; the single record used is a local one whose count is changed
 * from case to case.
 */
#include "features/stages/InstanceRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/records/StageSvrData.h"

namespace {

TEST(InstanceRulesTest, ALevelAboveOneHundredReadsAsADeifyLevel) {
  struct Case {
    int32_t level;
    const char* text;
  };
  // Above 100 the text changes its word and shows the level less 100, so 101 reads 1 and 150 reads
  // 50.
  for (const Case& c : {Case{1, "（等级1）"}, Case{100, "（等级100）"}, Case{101, "（封神1）"}, Case{150, "（封神50）"}}) {
    EXPECT_EQ(InstanceRules::LevelText(c.level), c.text) << c.level;
  }
}

TEST(InstanceRulesTest, TheTicketsHeldBoundTheRunsAndTheToggleShowsTheMostASeriesCouldTake) {
  struct Case {
    int32_t had;
    int32_t dungeonTimes;
    int32_t choose;
    int32_t label;
  };
  // A series takes five runs plus the extra ones, and the runs chosen are the smaller of that and
  // the tickets: 9 held with 2 extra gives min(9, 7) = 7. The label follows the same number except
  // with one ticket, where it shows the full series, 5 or 7.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 5}, Case{2, 0, 2, 2}, Case{3, 0, 3, 3}, Case{5, 0, 5, 5},
                        Case{9, 0, 5, 5}, Case{9, 2, 7, 7}, Case{1, 2, 1, 7}}) {
    SCOPED_TRACE(std::to_string(c.had) + " tickets, " + std::to_string(c.dungeonTimes) + " extra");
    const InstanceRules::TicketCounts counts = InstanceRules::Counts(c.had, InstanceRules::MaxRuns(c.dungeonTimes));
    EXPECT_EQ(counts.had, c.had);
    EXPECT_EQ(counts.choose, c.choose);
    EXPECT_EQ(counts.label, c.label);
  }
  EXPECT_FALSE(InstanceRules::CanEnterContinuously(1));
  EXPECT_TRUE(InstanceRules::CanEnterContinuously(2));
}

TEST(InstanceRulesTest, TheLockWinsOverTheLevelRange) {
  using State = InstanceRules::ItemState;
  // The first argument is the lock and the second tells whether the level fits. The level matters
  // only once the lock is open.
  EXPECT_EQ(InstanceRules::StateOf(true, false), State::Locked);
  EXPECT_EQ(InstanceRules::StateOf(true, true), State::Locked);
  EXPECT_EQ(InstanceRules::StateOf(false, false), State::OutLevel);
  EXPECT_EQ(InstanceRules::StateOf(false, true), State::Normal);
}

TEST(InstanceRulesTest, FiveFoldEntriesAreForTheFirstTwoKindsAndTheSpreadPartForSpreadBosses) {
  struct Case {
    int32_t type;
    bool single;
    bool fivefold;
    bool spread;
  };
  // Types other than 2, 3, 4 and 10 must leave all three parts hidden, not fall into a neighbour's
  // case.
  for (const Case& c : {Case{1, false, false, false}, Case{2, true, true, false}, Case{3, true, true, false},
                        Case{4, true, false, false}, Case{5, false, false, false}, Case{9, false, false, false},
                        Case{10, false, false, true}}) {
    SCOPED_TRACE(c.type);
    const InstanceRules::EntryParts parts = InstanceRules::PartsOf(c.type);
    EXPECT_EQ(parts.single, c.single);
    EXPECT_EQ(parts.fivefold, c.fivefold);
    EXPECT_EQ(parts.spread, c.spread);
  }
}

TEST(InstanceRulesTest, TheDailyCountIsTheLimitLessTheEntriesUsedWithARedZeroOnceNoneIsLeft) {
  StageSvrData record;
  // Without a record nothing counts as used, so the full limit shows.
  EXPECT_EQ(InstanceRules::DailyCountText(5, "5", nullptr), "5/5");
  struct Case {
    int32_t used;
    std::string text;
  };
  // Seven used of five reads like five used, never as a negative number. The smallest count gives
  // 5 + 2147483648 = 2147483653, which does not fit in 32 bits, so the subtraction needs a wider
  // type.
  for (const Case& c : {Case{0, "5/5"}, Case{2, "3/5"}, Case{4, "1/5"},
                        Case{5, std::string(InstanceRules::kNoneLeft) + "/5"},
                        Case{7, std::string(InstanceRules::kNoneLeft) + "/5"},
                        Case{std::numeric_limits<int32_t>::max(), std::string(InstanceRules::kNoneLeft) + "/5"},
                        Case{std::numeric_limits<int32_t>::min(), "2147483653/5"}}) {
    record.ChallNum = c.used;
    EXPECT_EQ(InstanceRules::DailyCountText(5, "5", &record), c.text) << c.used;
  }
}

}  // namespace
