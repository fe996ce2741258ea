/*
 * Checks the pure arithmetic behind the offline tracks: which table row a track's level uses,
 * whether an upgrade is refused and with which text, and when the level requirement is shown.
 */
#include "features/stages/OfflineRules.h"

#include <gtest/gtest.h>

#include <map>

#include "data/CsvCells.h"
#include "data/tables/OfflineCsvData.h"

namespace {

// A track owns 100 consecutive ids, so the row is (track - 1) * 100 + level + 1: track 4 at level
// 3 gives 304.
TEST(OfflineRulesTest, ATracksRowsFollowOneAnotherFromItsLevelZeroRow) {
  struct Case {
    int32_t track;
    int32_t level;
    int32_t id;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{1, 5, 6}, Case{2, 0, 101}, Case{4, 3, 304}, Case{6, 99, 600}}) {
    EXPECT_EQ(OfflineRules::RowId(c.track, c.level), c.id) << c.track << "/" << c.level;
  }
  const std::map<int32_t, int32_t> levels{{2, 4}};
  EXPECT_EQ(OfflineRules::LevelOf(levels, 2), 4);
  EXPECT_EQ(OfflineRules::LevelOf(levels, 3), 0) << "a track without an entry is at level 0";
}

TEST(OfflineRulesTest, TheLevelIsCheckedBeforeTheGold) {
  const OfflineCsvData next(CsvCells::Split("2,1,1,修炼场,offline_1,desc,200,100,20"));
  struct Case {
    int32_t level;
    int32_t gold;
    int32_t refusal;
  };
  // At 19/99 both are short and the level text wins; 20/100 meets both bounds exactly and passes
  // with 0.
  for (const Case& c : {Case{19, 99, OfflineRules::kLevelTooLowText}, Case{19, 5000, OfflineRules::kLevelTooLowText},
                        Case{20, 99, OfflineRules::kNoGoldText}, Case{20, 100, 0}, Case{60, 5000, 0}}) {
    EXPECT_EQ(OfflineRules::UpgradeRefusal(c.level, c.gold, next), c.refusal) << c.level << "/" << c.gold;
  }
}

TEST(OfflineRulesTest, TheRequirementShowsOnlyWhileThePlayerIsBelowIt) {
  EXPECT_EQ(OfflineRules::RequireText(19, 20), "需要20级");
  EXPECT_EQ(OfflineRules::RequireText(20, 20), "");
  EXPECT_EQ(OfflineRules::RequireText(35, 20), "");
}

}  // namespace
