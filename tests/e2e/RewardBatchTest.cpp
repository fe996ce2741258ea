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

}  // namespace
}  // namespace e2e
