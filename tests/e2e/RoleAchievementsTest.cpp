#include <gtest/gtest.h>

#include <vector>

#include "RoleAchievements.h"
#include "RoleBook.h"
#include "SampleWorld.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;
using sandbox::RoleAchievements;

// Two achievements on the level, one without a reward on the pets held, one
// on the titles owned; a daily task that the settling leaves alone.
sandbox::SampleWorld World() {
  sandbox::SampleWorld world;
  world.quests[1] = {1, 2, {10101}, 10, {{100002, 5}}};
  world.quests[201] = {3, RoleAchievements::kLevelGoal, {}, 10, {{100002, 20}, {500001, 1, 1}}};
  world.quests[202] = {3, RoleAchievements::kLevelGoal, {}, 20, {{100002, 50}}};
  world.quests[203] = {3, RoleAchievements::kPetsGoal, {}, 1, {}};
  world.quests[205] = {3, RoleAchievements::kTitlesGoal, {}, 1, {{100001, 1000}}};
  return world;
}

std::vector<int32_t> Ids(const std::vector<pb::QuestPB>& quests) {
  std::vector<int32_t> ids;
  for (const pb::QuestPB& quest : quests) ids.push_back(quest.id());
  return ids;
}

// An achievement reached is finished once, at that time; one without a reward
// is taken at once; the titles of a reward are given once and reach the
// titles goal.
TEST(RoleAchievementsTest, AGoalReachedFinishesOnceAndTheTitlesOfARewardAreGivenOnce) {
  const sandbox::SampleWorld world = World();
  sandbox::Role role;
  role.level = 10;
  role.pets.pets[1].set_icsvid(300001);
  role.pets.pets[2].set_icsvid(300006);
  role.pets.pets[2].set_iquality(6);

  const std::vector<pb::QuestPB> reached = sandbox::SettleAchievements(world, role, 1000);
  EXPECT_EQ(Ids(reached), (std::vector<int32_t>{201, 203}));
  EXPECT_EQ(reached[0].status(), pb::EQS_Finish);
  EXPECT_EQ(reached[0].progress(), 10);
  EXPECT_EQ(reached[0].finishtime(), 1000);
  EXPECT_EQ(reached[1].status(), pb::EQS_Reward) << "nothing to claim";
  EXPECT_FALSE(role.questStatus.contains(1)) << "a daily task is no achievement";

  role.questStatus[201] = pb::EQS_Reward;
  EXPECT_TRUE(sandbox::SettleAchievements(world, role, 2000).empty()) << "finished once";
  EXPECT_EQ(role.questStatus.at(201), pb::EQS_Reward);

  const auto titles = sandbox::GrantTitles(role, world.quests.at(201).items, 3000);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].id(), 500001);
  EXPECT_TRUE(sandbox::GrantTitles(role, world.quests.at(201).items, 4000).empty()) << "owned already";
  EXPECT_EQ(role.panels.titles.at(500001).time, 3000);
  EXPECT_EQ(Ids(sandbox::SettleAchievements(world, role, 5000)), std::vector<int32_t>{205});

  pb::SCHumanDetailInfo info;
  role.mail.collectedEquip = {200103};
  sandbox::AddAchievementsTo(info, world, role);
  ASSERT_EQ(info.quests_size(), 4);
  EXPECT_EQ(info.quests(1).id(), 202);
  EXPECT_EQ(info.quests(1).status(), pb::EQS_InProgress);
  EXPECT_EQ(info.quests(1).progress(), 10);
  EXPECT_EQ(info.quests(1).finishtime(), 0);
  EXPECT_EQ(std::vector<int32_t>(info.atlas().suitcsvids().begin(), info.atlas().suitcsvids().end()),
            std::vector<int32_t>{200103});
  EXPECT_EQ(std::vector<int32_t>(info.atlas().petcsvids().begin(), info.atlas().petcsvids().end()),
            (std::vector<int32_t>{300001, 300006}));
  EXPECT_EQ(std::vector<int32_t>(info.atlas().redpetcsvids().begin(), info.atlas().redpetcsvids().end()),
            std::vector<int32_t>{300006});
}

}  // namespace
}  // namespace e2e
