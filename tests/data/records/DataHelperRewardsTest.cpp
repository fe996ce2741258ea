/*
 * Checks the three-number reward rows built from item views: the id, then count and 0 for an item,
 * or level and quality for equipment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/DataHelper.h"
#include "proto/client/Item.pb.h"

namespace {

namespace pb = com::halcyon::protomsg;

pb::ItemView View(int32_t csvId, int64_t count, int32_t level, int32_t quality) {
  pb::ItemView view;
  view.set_csvid(csvId);
  view.set_count(count);
  view.set_level(level);
  view.set_quality(quality);
  return view;
}

TEST(DataHelperRewardsTest, ItemsGiveCountsAndEquipmentGivesLevelAndQuality) {
  struct Case {
    pb::ItemView view;
    std::vector<int32_t> row;
  };
  // The ids 200000 and 200001 lie on either side of the split: the first keeps its count of 3, the
  // second gives level 40 and quality 5 instead.
  const Case cases[] = {
      {View(100001, 25, 9, 9), {100001, 25, 0}},
      {View(200000, 3, 9, 9), {200000, 3, 0}},
      {View(200001, 3, 40, 5), {200001, 40, 5}},
      // A 64-bit count keeps its low 32 bits.
      {View(1, (int64_t{1} << 32) + 7, 0, 0), {1, 7, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataHelper::TransItemViewToRewardRow(c.view), c.row) << "item " << c.view.csvid();
  }
}

TEST(DataHelperRewardsTest, RepeatedViewsKeepTheirOrder) {
  pb::SCItemUse reply;
  *reply.add_items() = View(200002, 1, 10, 2);
  *reply.add_items() = View(100002, 4, 0, 0);
  // Rows are not sorted or grouped by kind.
  EXPECT_EQ(DataHelper::TransItemViewsToRewardRows(reply.items()),
            (std::vector<std::vector<int32_t>>{{200002, 10, 2}, {100002, 4, 0}}));
}

}  // namespace
