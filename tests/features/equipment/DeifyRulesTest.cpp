/*
 * Checks the levels, texts, decisions and prices of the deify rules against table rows the tests
 * write themselves. The fixture releases the global store before and after a test, so no row
 * reaches the next one. Level and text functions work on the row and totals handed to them, while
 * the unlock cost and reset price look up their constants at each call, so a row added in mid-test
 * changes the next answer.
 */
#include "features/equipment/DeifyRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/DeifyAttributeCsvData.h"
#include "support/StoreRows.h"

namespace {

using namespace DeifyRules;

class DeifyRulesTest : public ::testing::Test {
 protected:
  DeifyRulesTest() { DataManager::ReleaseStore(); }
  ~DeifyRulesTest() override { DataManager::ReleaseStore(); }
  static const DeifyAttributeCsvData* Row(const std::string& line) {
    return testsupport::AddRow<DeifyAttributeCsvData>(line);
  }
};

// The second column, not the row id, is the key into the stored totals. A level is the total over
// the value per level: 450 / 150 = 3, and 1499 / 500 gives 2. In type 2 the value counts
// hundredths of a percent.
TEST_F(DeifyRulesTest, LevelsAndTextsFollowTheAttributesType) {
  const auto* percent = Row("1,19,2,150,暴击率");
  const auto* flat = Row("2,1,1,500,生命");
  const auto* noBase = Row("3,3,1,0,防御");
  OrderedMap<int32_t, int32_t> stored;
  stored[19] = 450;
  stored[1] = 1499;
  stored[3] = 40;
  EXPECT_EQ(Level(stored, *percent), 3);
  EXPECT_EQ(AttributeText(*percent, 3), "暴击率+4.5%");
  EXPECT_EQ(PointText(*percent), "1.5%");
  EXPECT_EQ(Level(stored, *flat), 2) << "whole levels only";
  EXPECT_EQ(AttributeText(*flat, 2), "生命+1000");
  EXPECT_EQ(PointText(*flat), "500");
  EXPECT_EQ(Level(stored, *noBase), 0) << "no value per level, no level";
  EXPECT_EQ(Level({}, *flat), 0);
  EXPECT_EQ(AttributeText(*percent, 0), "暴击率+0%");
  // The one quotient 32 bits cannot hold: the lowest total from the server
  // over a base of -1 from the tables.
  const auto* negative = Row("4,4,1,-1,闪避");
  // Negating the minimum gives 2147483648, one more than the type holds, so the level has to stop
  // at 2147483647.
  stored[4] = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(Level(stored, *negative), std::numeric_limits<int32_t>::max());
}

TEST_F(DeifyRulesTest, TheLevelTextAddsThisAllocationInGreen) {
  EXPECT_EQ(LevelText(3, 0), "等级3");
  EXPECT_EQ(LevelText(3, 2), "等级3<color=#4CFF51>+2</color>");
}

TEST_F(DeifyRulesTest, AddingNeedsTenFreePointsAndConfirmingNeedsPointsAndAnAllocation) {
  EXPECT_TRUE(CanAdd(10));
  EXPECT_FALSE(CanAdd(9));
  // An allocation is present here, yet the lack of points is reported, so points are checked
  // first.
  EXPECT_EQ(Decide(0, {{1, 1}}), Confirm::NoPoints);
  EXPECT_EQ(Decide(-5, {}), Confirm::NoPoints);
  EXPECT_EQ(Decide(25, {}), Confirm::NothingAllocated);
  EXPECT_EQ(Decide(25, {{1, 2}}), Confirm::Send);
}

TEST_F(DeifyRulesTest, TheUnlockCostAndResetPriceComeFromTheConstants) {
  EXPECT_TRUE(UnlockCost().empty()) << "no constant 12: nothing to pay";
  EXPECT_EQ(ResetPrice(), "300") << "no constant 13";
  testsupport::AddRow<ConstantCsvData>("12,封神材料,100020|10;100021|5,");
  testsupport::AddRow<ConstantCsvData>("13,重置,150,");
  EXPECT_EQ(UnlockCost(), (std::vector<std::pair<int32_t, int32_t>>{{100020, 10}, {100021, 5}}));
  EXPECT_EQ(ResetPrice(), "150");

  testsupport::AddRow<ConstantCsvData>("12,封神材料,1|1;2|2;3|3;4|4;5|5;6|6;7|7;8|8;9|9,");
  const auto nine = UnlockCost();
  ASSERT_EQ(nine.size(), 8u) << "eight cells; the ninth is logged and left out";
  EXPECT_EQ(nine.back(), (std::pair<int32_t, int32_t>{8, 8}));
  testsupport::AddRow<ConstantCsvData>("12,封神材料,1|x,");
  EXPECT_TRUE(UnlockCost().empty()) << "a cost that does not parse costs nothing and is logged";
}

}  // namespace
