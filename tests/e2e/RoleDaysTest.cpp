/*
 * Checks how TurnDays starts a role's day and week over at 05:00 local time, and what news it
 * returns for the client. Each test takes the same role through a used-up Tuesday, turns it at a
 * chosen later hour and reads both the role and the news. TurnDays changes the role in place and
 * keeps the day it turned to, so each call is measured against the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "GameDays.h"
#include "RoleBook.h"
#include "RoleDays.h"
#include "SampleWorld.h"
#include "support/LocalTime.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;
using sandbox::RoleQuests;

using testsupport::LocalTime;

// 2024-03-05 was a Tuesday.
const int64_t kTuesdayNoon = LocalTime(2024, 3, 5, 12);

// A daily task, a weekly one and an achievement; ten catches a day.
sandbox::SampleWorld RoleDaysWorld() {
  sandbox::SampleWorld world;
  // Each entry gives the kind, the goal, the goal's parameters, the amount to reach and the
  // rewards as item and count: task 1 wants 5 adventure fights and pays 500 of item 100001.
  world.quests[1] = {RoleQuests::kDailyTask, RoleQuests::kAdventureGoal, {}, 5, {{100001, 500}}};
  world.quests[102] = {RoleQuests::kWeeklyTask, RoleQuests::kAdventureGoal, {}, 30, {{100002, 80}}};
  world.quests[201] = {RoleQuests::kAchievementTask, RoleQuests::kLevelGoal, {}, 10, {{100002, 20}}};
  world.pets.dailyCatches = 10;
  return world;
}

// A role that played Tuesday: every count of the day used, a daily task
// claimed, the week's task under way and the level achievement reached.
sandbox::Role PlayedTuesday(const sandbox::SampleWorld& world) {
  sandbox::Role role;
  role.level = 12;
  // This turn has to come before the counts are filled in: it ties the role to Tuesday's game day,
  // so that the next one to start the counts over is Wednesday's, from 05:00 on.
  static_cast<void>(sandbox::TurnDays(world, role, kTuesdayNoon));
  static_cast<void>(sandbox::QuestNews(world, role, kTuesdayNoon));
  role.quests.status[1] = pb::EQS_Reward;
  role.quests.counted[102] = 4;
  role.quests.resets = 1;
  role.pets.catchesLeft = 0;
  role.buyNumType2 = 3;
  role.plays.tower.resetNum = 2;
  role.plays.tower.reviveNum = 1;
  role.plays.dungeons[2].num = 3;
  role.trials.demonUsed = 4;
  role.trials.spreadUsed = 1;
  role.trials.practice.runsToday = 3;
  role.trials.practice.status = sandbox::RolePractice::kNoneLeft;
  role.arena.used = 3;
  role.arena.bought = 1;
  role.arena.worshipped = 1;
  role.charge.basinNum = 7;
  role.charge.gifts[1001] = 1;
  role.charge.giftsIndefinite[2001] = 1;
  role.bosses.ticketsBought = 2;
  role.bosses.challengesUsed = 5;
  role.signDay = 2;
  role.signTime = kTuesdayNoon;
  // The client was told all of it.
  static_cast<void>(sandbox::QuestNews(world, role, kTuesdayNoon));
  return role;
}

// 04:00 on Wednesday still belongs to Tuesday's game day, so the catches stay at 0 and the claimed
// task stays claimed.
TEST(RoleDaysTest, NothingTurnsBeforeFiveOClock) {
  const sandbox::SampleWorld world = RoleDaysWorld();
  sandbox::Role role = PlayedTuesday(world);
  const sandbox::DayNews news = sandbox::TurnDays(world, role, LocalTime(2024, 3, 6, 4));
  EXPECT_FALSE(news.daily);
  EXPECT_FALSE(news.weekly);
  EXPECT_EQ(news.counters.props_size(), 0);
  EXPECT_EQ(role.pets.catchesLeft, 0);
  EXPECT_EQ(role.quests.StatusOf(1), pb::EQS_Reward);
}

// At 05:00 every count of the day starts over and the catches are refilled;
// the refresh carries what a new entry would show; the week goes on, and
// what the role reached for good stays.
TEST(RoleDaysTest, ANewDayStartsTheDaysCountsOverAndRefillsTheCatches) {
  const sandbox::SampleWorld world = RoleDaysWorld();
  sandbox::Role role = PlayedTuesday(world);
  const sandbox::DayNews news = sandbox::TurnDays(world, role, LocalTime(2024, 3, 6, 5));

  EXPECT_EQ(role.pets.catchesLeft, 10);
  EXPECT_EQ(role.quests.StatusOf(1), pb::EQS_InProgress);
  EXPECT_EQ(role.quests.resets, 0);
  EXPECT_EQ(role.buyNumType2, 0);
  EXPECT_EQ(role.plays.tower.resetNum, 0);
  EXPECT_EQ(role.plays.tower.reviveNum, 0);
  // The entry must stay in the map with its count at 0, since at() throws on a missing key; the
  // gift maps below are emptied instead.
  EXPECT_EQ(role.plays.dungeons.at(2).num, 0);
  // The counts went in as 4, 1 and 3; as long as none goes negative, a sum of 0 means that each
  // was cleared.
  EXPECT_EQ(role.trials.demonUsed + role.trials.spreadUsed + role.trials.practice.runsToday, 0);
  EXPECT_EQ(role.trials.practice.status, sandbox::RolePractice::kIdle);
  EXPECT_EQ(role.arena.used + role.arena.bought + role.arena.worshipped, 0);
  EXPECT_EQ(role.charge.basinNum, 0);
  EXPECT_TRUE(role.charge.gifts.empty());
  EXPECT_TRUE(role.charge.giftsIndefinite.empty());
  EXPECT_EQ(role.bosses.ticketsBought + role.bosses.challengesUsed, 0);
  EXPECT_EQ(role.quests.counted.at(102), 4) << "the week goes on";
  EXPECT_EQ(role.quests.StatusOf(201), pb::EQS_Finish) << "achievements stay";
  EXPECT_EQ(role.signDay, 2) << "the sign-in row goes on";

  ASSERT_TRUE(news.daily);
  EXPECT_FALSE(news.weekly);
  EXPECT_EQ(news.daily->petshengyucatchcount(), 10);
  ASSERT_EQ(news.daily->quests_size(), 1);
  EXPECT_EQ(news.daily->quests(0).id(), 1);
  EXPECT_EQ(news.daily->quests(0).status(), pb::EQS_InProgress);
  EXPECT_EQ(news.daily->shop().buynum(), 0);
  EXPECT_EQ(news.daily->signin().day(), 2);
  EXPECT_EQ(news.daily->signin().time(), kTuesdayNoon);
  EXPECT_EQ(news.daily->stage().abyss().resetnum(), 0);
  ASSERT_EQ(news.daily->stage().dungeon_size(), 3) << "the dungeon, demon and spread counts, at 0";
  for (const pb::DungeonPB& dungeon : news.daily->stage().dungeon()) EXPECT_EQ(dungeon.num(), 0);
  std::vector<int> counters;
  for (const pb::HumanPropLongPB& prop : news.counters.props()) {
    counters.push_back(prop.type());
    EXPECT_EQ(prop.value(), 0) << prop.type();
  }
  // The order in which the counters arrive does not matter here: they are sorted, so the expected
  // list has to stand in ascending enum order.
  std::sort(counters.begin(), counters.end());
  EXPECT_EQ(counters, (std::vector<int> {pb::ARENA_NUM, pb::ARENA_BUY_NUM, pb::ARENA_WORSHIP_NUM, pb::BASIN_NUM,
                                         pb::WILD_BOSS_FINISH_NUM, pb::WILD_BOSS_BUY_NUM, pb::DAILY_QUEST_RESET_NUM}));
  EXPECT_TRUE(news.tasks.quests.empty()) << "the daily task goes out in the refresh only";

  // The role already stands on Wednesday's game day, which lasts until Thursday 05:00, and Tuesday
  // noon lies before it, so neither call turns anything.
  EXPECT_FALSE(sandbox::TurnDays(world, role, LocalTime(2024, 3, 6, 23)).daily) << "once a day";
  EXPECT_FALSE(sandbox::TurnDays(world, role, kTuesdayNoon).daily) << "a clock set back turns nothing back";
}

// Monday's 05:00 starts the week's tasks over too; a role away for days
// turns once, to the day it comes back on.
TEST(RoleDaysTest, MondayStartsTheWeekOverAndDaysAwayTurnOnce) {
  const sandbox::SampleWorld world = RoleDaysWorld();
  sandbox::Role role = PlayedTuesday(world);
  const sandbox::DayNews news = sandbox::TurnDays(world, role, LocalTime(2024, 3, 11, 5));
  ASSERT_TRUE(news.daily);
  ASSERT_TRUE(news.weekly);
  ASSERT_EQ(news.weekly->quests_size(), 1);
  EXPECT_EQ(news.weekly->quests(0).id(), 102);
  EXPECT_EQ(news.weekly->quests(0).progress(), 0);
  // The weekly count is erased rather than set to 0, and the refresh above still shows the task
  // with progress 0.
  EXPECT_FALSE(role.quests.counted.contains(102));
  EXPECT_EQ(role.pets.catchesLeft, 10);
  // The role lands on the day it returns, six game days on, not on the day after its last one;
  // otherwise later calls would turn again for the days missed.
  EXPECT_EQ(role.gameDay, sandbox::GameDay(LocalTime(2024, 3, 11, 5)));
}

}  // namespace
}  // namespace e2e
