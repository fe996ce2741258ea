#include <gtest/gtest.h>

#include <vector>

#include "BuildSampleWorld.h"
#include "RoleBook.h"
#include "RoleQuests.h"
#include "SampleWorld.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;
using sandbox::Deed;
using sandbox::RoleQuests;

constexpr int32_t kWolf = 10101;
constexpr int32_t kBoar = 10102;

// A daily task of each counted kind and a hand-in, a weekly kill task, and
// achievements on the level (one with a title), the pets held (without a
// reward) and the titles owned.
sandbox::SampleWorld World() {
  sandbox::SampleWorld world;
  world.quests[1] = {RoleQuests::kDailyTask, RoleQuests::kAdventureGoal, {}, 5, {{100001, 500}}};
  world.quests[2] = {RoleQuests::kDailyTask, RoleQuests::kKillGoal, {kWolf}, 10, {{100003, 500}}};
  world.quests[3] = {RoleQuests::kDailyTask, RoleQuests::kHandInGoal, {100010}, 5, {{100005, 20}}};
  world.quests[4] = {RoleQuests::kDailyTask, RoleQuests::kTowerGoal, {}, 2, {{100002, 5}}};
  world.quests[102] = {RoleQuests::kWeeklyTask, RoleQuests::kKillGoal, {kBoar}, 3, {{100002, 80}}};
  world.quests[201] = {RoleQuests::kAchievementTask, RoleQuests::kLevelGoal, {}, 10, {{100002, 20}, {500001, 1, 1}}};
  world.quests[203] = {RoleQuests::kAchievementTask, RoleQuests::kPetsGoal, {}, 1, {}};
  world.quests[205] = {RoleQuests::kAchievementTask, RoleQuests::kTitlesGoal, {}, 1, {{100001, 1000}}};
  return world;
}

int32_t Progress(const sandbox::SampleWorld& world, const sandbox::Role& role, int32_t id) {
  return sandbox::QuestProgress(world.quests.at(id), id, role);
}

const pb::QuestPB* Find(const std::vector<pb::QuestPB>& quests, int32_t id) {
  for (const pb::QuestPB& quest : quests) {
    if (quest.id() == id) return &quest;
  }
  return nullptr;
}

// Each deed counts only towards the tasks of its own goal (and a kill only
// towards its monster's), never past a task's goal; the other goals are
// read from the role's state, and a hand-in is the client's to count.
TEST(RoleQuestsTest, DeedsCountTowardsTheirOwnGoalUpToIt) {
  const sandbox::SampleWorld world = World();
  sandbox::Role role;
  role.level = 7;
  role.pets.pets[1].set_icsvid(300001);
  role.items[100010] = 9;
  const std::vector<Deed> deeds = {{RoleQuests::kAdventureGoal, 0, 2},
                                   {RoleQuests::kKillGoal, kWolf, 4},
                                   {RoleQuests::kKillGoal, kBoar, 1},
                                   {RoleQuests::kTowerGoal, 0, 5},
                                   {RoleQuests::kHandInGoal, 100010, 3},
                                   {RoleQuests::kAdventureGoal, 0, 0}};
  sandbox::CountDeeds(world, role, deeds);

  struct Case {
    int32_t id;
    int32_t progress;
    const char* why;
  };
  for (const Case& expected : {Case {1, 2, "two fights"}, Case {2, 4, "the wolves only"},
                               Case {102, 1, "the boar, in the weekly task"}, Case {4, 2, "capped at the goal"},
                               Case {3, 0, "pieces are counted by the client"}, Case {201, 7, "the level"},
                               Case {203, 1, "the pets held"}, Case {205, 0, "no title owned"}}) {
    EXPECT_EQ(Progress(world, role, expected.id), expected.progress) << expected.why;
  }
}

// A reported tower fight counts as a challenge, won or lost; only a won one
// counts the kills of its layer's monsters.
TEST(RoleQuestsTest, ALostTowerFightCountsAsAChallengeOnly) {
  sandbox::SampleWorld world = BuildSampleWorld();
  constexpr int32_t kFirstLayer = 10001;
  const sandbox::AdventureStage* layer = world.AnyStage(kFirstLayer);
  ASSERT_NE(layer, nullptr);
  ASSERT_FALSE(layer->monsters.empty());
  world.quests = {{1, {RoleQuests::kDailyTask, RoleQuests::kTowerGoal, {}, 10, {}}},
                  {2, {RoleQuests::kDailyTask, RoleQuests::kKillGoal, {layer->monsters.front()}, 10, {}}}};
  sandbox::Role role;
  sandbox::CountTowerFight(world, role, kFirstLayer, false);
  EXPECT_EQ(Progress(world, role, 1), 1);
  EXPECT_EQ(Progress(world, role, 2), 0) << "a lost fight killed nothing";
  sandbox::CountTowerFight(world, role, kFirstLayer, true);
  EXPECT_EQ(Progress(world, role, 1), 2);
  EXPECT_EQ(Progress(world, role, 2), 1);
}

// A goal reached is finished once, at that time, and told once; an
// achievement without a reward is told finished (so the client shows its
// card) but stays taken; a progress that moved is told again.
TEST(RoleQuestsTest, NewsTellEachChangeOnceAndFinishAGoalOnce) {
  const sandbox::SampleWorld world = World();
  sandbox::Role role;
  role.level = 10;
  role.pets.pets[1].set_icsvid(300001);

  const std::vector<pb::QuestPB> first = sandbox::QuestNews(world, role, 1000).quests;
  EXPECT_EQ(first.size(), world.quests.size()) << "the first look tells every task";
  ASSERT_NE(Find(first, 201), nullptr);
  EXPECT_EQ(Find(first, 201)->status(), pb::EQS_Finish);
  EXPECT_EQ(Find(first, 201)->finishtime(), 1000);
  ASSERT_NE(Find(first, 203), nullptr);
  EXPECT_EQ(Find(first, 203)->status(), pb::EQS_Finish) << "told finished, for its card";
  EXPECT_EQ(role.quests.StatusOf(203), pb::EQS_Reward) << "nothing to claim: taken";
  EXPECT_EQ(Find(first, 1)->status(), pb::EQS_InProgress);

  EXPECT_TRUE(sandbox::QuestNews(world, role, 2000).quests.empty()) << "nothing changed";

  const std::vector<Deed> fights = {{RoleQuests::kAdventureGoal, 0, 4}};
  sandbox::CountDeeds(world, role, fights);
  const std::vector<pb::QuestPB> counted = sandbox::QuestNews(world, role, 3000).quests;
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0].id(), 1);
  EXPECT_EQ(counted[0].progress(), 4);
  EXPECT_EQ(counted[0].status(), pb::EQS_InProgress);

  sandbox::CountDeeds(world, role, fights);
  const std::vector<pb::QuestPB> done = sandbox::QuestNews(world, role, 4000).quests;
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].progress(), 5);
  EXPECT_EQ(done[0].status(), pb::EQS_Finish);
  EXPECT_EQ(done[0].finishtime(), 4000);

  // A finished task counts no more, and its finish time stays.
  sandbox::CountDeeds(world, role, fights);
  role.quests.status[1] = pb::EQS_Reward;
  const std::vector<pb::QuestPB> taken = sandbox::QuestNews(world, role, 5000).quests;
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].status(), pb::EQS_Reward);
  EXPECT_EQ(taken[0].finishtime(), 4000);
}

// The titles of a reward are given once; a title comes with its task's
// goal, before any claim, and counts at once towards the title tasks after
// it; the snapshot carries every task.
TEST(RoleQuestsTest, ATitleIsEarnedWithItsGoalOnceAndCountsAtOnce) {
  const sandbox::SampleWorld world = World();
  sandbox::Role role;
  role.level = 3;
  const auto titles = sandbox::GrantTitles(role, world.quests.at(201).items, 3000);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].id(), 500001);
  EXPECT_TRUE(sandbox::GrantTitles(role, world.quests.at(201).items, 4000).empty()) << "owned already";
  EXPECT_EQ(role.panels.titles.at(500001).time, 3000);
  EXPECT_EQ(Progress(world, role, 205), 1);

  sandbox::Role reached;
  reached.level = 10;
  const sandbox::TaskNews news = sandbox::QuestNews(world, reached, 5000);
  ASSERT_EQ(news.titles.size(), 1u) << "the level task's title, unclaimed";
  EXPECT_EQ(news.titles[0].id(), 500001);
  EXPECT_EQ(news.titles[0].time(), 5000);
  EXPECT_EQ(reached.quests.StatusOf(201), pb::EQS_Finish) << "the reward still waits for its claim";
  EXPECT_EQ(reached.quests.StatusOf(205), pb::EQS_Finish) << "the title owned reaches the title task";
  EXPECT_TRUE(sandbox::QuestNews(world, reached, 6000).titles.empty());

  pb::SCHumanDetailInfo info;
  sandbox::AddQuestsTo(info, world, role);
  ASSERT_EQ(info.quests_size(), static_cast<int>(world.quests.size()));
  EXPECT_EQ(info.quests(5).id(), 201);
  EXPECT_EQ(info.quests(5).status(), pb::EQS_InProgress);
  EXPECT_EQ(info.quests(5).progress(), 3);
}

// The arena's and the world boss's titles come with goals read from the
// role's state: standing at tenth place or above (an unranked role stands
// nowhere), and the world boss's final blow.
TEST(RoleQuestsTest, TheArenaPlaceAndTheWorldBossesFinalBlowReachTheirTitles) {
  sandbox::SampleWorld world;
  world.quests[207] = {RoleQuests::kAchievementTask, RoleQuests::kArenaPlaceGoal, {10}, 1, {{500002, 1, 1}}};
  world.quests[208] = {RoleQuests::kAchievementTask, RoleQuests::kWorldBossGoal, {}, 1, {{500003, 1, 1}}};
  sandbox::Role role;
  role.roleId = 77;
  EXPECT_EQ(Progress(world, role, 207), 0) << "not on the ladder";
  const struct {
    size_t above;
    int32_t progress;
  } places[] = {{10, 0}, {9, 1}, {0, 1}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.above);
    role.arena.ladder.assign(place.above, 1);
    role.arena.ladder.push_back(role.roleId);
    EXPECT_EQ(Progress(world, role, 207), place.progress);
  }
  EXPECT_EQ(Progress(world, role, 208), 0);
  role.bosses.world.finalBlow = true;
  EXPECT_EQ(Progress(world, role, 208), 1);
  const sandbox::TaskNews news = sandbox::QuestNews(world, role, 100);
  ASSERT_EQ(news.titles.size(), 2u);
  EXPECT_EQ(news.titles[0].id(), 500002);
  EXPECT_EQ(news.titles[1].id(), 500003);
}

}  // namespace
}  // namespace e2e
