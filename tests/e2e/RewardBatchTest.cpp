#include <gtest/gtest.h>

#include "RewardBatch.h"
#include "RoleBook.h"
#include "SampleWorld.h"

namespace e2e {
namespace {

using sandbox::RewardBatch;

// Experience carries over level by level and stops at the last level of
// the table, where it keeps adding up.
TEST(RewardBatchTest, ExperienceRaisesTheLevelThroughTheLevelTable) {
  sandbox::SampleWorld world;
  world.levelExp = {{1, 120}, {2, 280}, {3, 0}};
  const struct {
    int64_t granted;
    int32_t level;
    int64_t exp;
  } cases[] = {{100, 1, 100}, {120, 2, 0}, {399, 2, 279}, {400, 3, 0}, {5000, 3, 4600}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.granted);
    sandbox::Role role;
    RewardBatch batch(world);
    batch.Grant(role, {{RewardBatch::kExpItem, static_cast<int32_t>(one.granted)}});
    EXPECT_EQ(role.level, one.level);
    EXPECT_EQ(role.exp, one.exp);
    EXPECT_FALSE(role.items.contains(RewardBatch::kExpItem)) << "experience is no stack";
  }
}

// A level whose row names an adventure stage counts no experience until
// that stage is cleared: what a gain brings past the gate is lost, and the
// reward view says only what counted (nothing, when nothing did).
TEST(RewardBatchTest, ExperienceStopsAtALevelWhoseStageIsNotCleared) {
  sandbox::SampleWorld world;
  world.levelExp = {{1, 120}, {2, 280}, {3, 480}, {4, 0}};
  world.levelGates = {{2, 1005}};
  const struct {
    const char* name;
    int32_t cleared;
    int32_t level;
    int64_t exp;
    int32_t granted;
    int32_t levelAfter;
    int64_t expAfter;
    int32_t shown;
  } cases[] = {
      {"below the gated level", 1004, 1, 0, 100, 1, 100, 100},
      {"a gain reaching the gated level stops there", 1004, 1, 0, 500, 2, 0, 120},
      {"at the gated level nothing counts", 1004, 2, 50, 100, 2, 50, 0},
      {"the gate's stage cleared", 1005, 2, 50, 100, 2, 150, 100},
      {"through the cleared gate", 1005, 1, 0, 500, 3, 100, 500},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.name);
    sandbox::Role role;
    role.clearedStage = one.cleared;
    role.level = one.level;
    role.exp = one.exp;
    RewardBatch batch(world);
    google::protobuf::RepeatedPtrField<com::halcyon::protomsg::ItemView> views;
    batch.Grant(role, {{RewardBatch::kCoinItem, 10}, {RewardBatch::kExpItem, one.granted}}, &views);
    EXPECT_EQ(role.level, one.levelAfter);
    EXPECT_EQ(role.exp, one.expAfter);
    ASSERT_EQ(views.size(), one.shown > 0 ? 2 : 1);
    EXPECT_EQ(views.Get(0).csvid(), RewardBatch::kCoinItem);
    if (one.shown > 0) {
      EXPECT_EQ(views.Get(1).count(), one.shown);
    }
  }
}

}  // namespace
}  // namespace e2e
