/*
 * Runs ReviveWorldBoss through a table of cases: each gets a fresh role with its used revives and
 * gold, revives some seconds into the period and compares the reply and the role with what is
 * expected. Price and limit are read from the sample world, so the cases follow its tables.
 */
#include <gtest/gtest.h>

#include "BuildSampleWorld.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "RoleWorldBoss.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace e2e {
namespace {

constexpr int64_t kRoleWorldBossNow = 1'700'000'000;
constexpr int32_t kRoleWorldBossGold = 100002;
constexpr int32_t kRoleWorldBossRefused = 1;

// A revive is had within the period, for its price, up to the period's
// most; any other is refused by the reply's code and changes nothing.
TEST(RoleWorldBossTest, ARevivePaysItsPriceWithinThePeriodUpToTheMost) {
  const sandbox::SampleWorld world = BuildSampleWorld();
  // A missing price falls back to 0, which the assertion below turns into a stop: at a price of 0
  // the gold cases would prove nothing.
  const int64_t price = world.plays.Constant(21).value_or(0);
  const int32_t most = world.plays.Constant(20).value_or(6);
  ASSERT_GT(price, 0) << "the sample tables price a revive";
  struct Case {
    const char* name;
    bool looked;
    int32_t revivesUsed;
    int64_t gold;
    int64_t secondsIn;
    bool revived;
  };
  const Case cases[] = {
      {"the first, paid whole", true, 0, price, 10, true},
      {"the last one left", true, most - 1, price, 10, true},
      {"past the most", true, most, price, 10, false},
      {"gold short by one", true, 0, price - 1, 10, false},
      {"at the period's end", true, 0, price, sandbox::RoleBosses::kPeriodSeconds, false},
      {"before the boss was ever looked at", false, 0, price, 10, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    sandbox::Role role;
    role.roleId = 100001;
    // The look opens the period at kRoleWorldBossNow, from which secondsIn counts; the used
    // revives are set after it so that the look cannot change them.
    if (test.looked) (void)sandbox::WorldBossPanel(role, world, kRoleWorldBossNow);
    role.bosses.world.reviveNum = test.revivesUsed;
    role.items[kRoleWorldBossGold] = test.gold;
    sandbox::StackChanges changes;
    const auto reply = sandbox::ReviveWorldBoss(role, world, kRoleWorldBossNow + test.secondsIn, changes);
    const sandbox::RoleWorldBoss& boss = role.bosses.world;
    // A refusal must leave the revives, the gold and the fight as they were.
    if (!test.revived) {
      EXPECT_EQ(reply.code(), kRoleWorldBossRefused);
      EXPECT_EQ(boss.reviveNum, test.revivesUsed);
      EXPECT_EQ(sandbox::Held(role, kRoleWorldBossGold), test.gold);
      EXPECT_FALSE(boss.inFight);
      continue;
    }
    EXPECT_EQ(reply.code(), 0);
    EXPECT_EQ(reply.revivenum(), test.revivesUsed + 1);
    EXPECT_EQ(boss.reviveNum, test.revivesUsed + 1);
    // The role held exactly the price, so one charge leaves 0.
    EXPECT_EQ(sandbox::Held(role, kRoleWorldBossGold), 0);
    EXPECT_TRUE(boss.inFight) << "the fight goes on";
    EXPECT_EQ(boss.cdTime, kRoleWorldBossNow + test.secondsIn) << "its next turn may come at once";
  }
}

}  // namespace
}  // namespace e2e
