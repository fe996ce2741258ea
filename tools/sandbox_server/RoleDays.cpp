/*
 * Brings a role up to the current game day and week and gathers what the client must be told about
 * it. The day and week stored in the role decide whether anything turns. Counters are reset first,
 * then the tasks are evaluated, and the messages are built from the role as it then stands.
 * However many days have passed, the reset runs once. Sending is a separate step that needs only
 * the gathered news.
 */
#include "RoleDays.h"

#include <algorithm>
#include <utility>

#include "GameConnection.h"
#include "GameDays.h"
#include "PlayerSnapshot.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

void StartDay(const SampleWorld& world, Role& role) {
  RestartTasks(world, role, RoleQuests::kDailyTask);
  role.quests.resets = 0;
  // This one counts down, so it is refilled from the table instead of being zeroed.
  role.pets.catchesLeft = world.pets.dailyCatches;
  role.buyNumType2 = 0;
  role.plays.tower.resetNum = 0;
  role.plays.tower.reviveNum = 0;
  for (auto& [kind, dungeon] : role.plays.dungeons) dungeon.num = 0;
  RoleTrials& trials = role.trials;
  trials.demonUsed = 0;
  trials.spreadUsed = 0;
  trials.practice.runsToday = 0;
  // Only the state of having no runs left is lifted; a practice in another state keeps it across
  // the day.
  if (trials.practice.status == RolePractice::kNoneLeft) trials.practice.status = RolePractice::kIdle;
  role.arena.used = 0;
  role.arena.bought = 0;
  role.arena.worshipped = 0;
  role.charge.basinNum = 0;
  role.charge.gifts.clear();
  role.charge.giftsIndefinite.clear();
  role.bosses.ticketsBought = 0;
  role.bosses.challengesUsed = 0;
}

void StartWeek(const SampleWorld& world, Role& role) {
  RestartTasks(world, role, RoleQuests::kWeeklyTask);
  role.charge.gifts.clear();
  role.charge.giftsIndefinite.clear();
}

// False for a quest id the table lacks, so TurnDays sends such a quest as an ordinary update.
bool OfKind(const SampleWorld& world, int32_t questId, int32_t taskType) {
  const auto found = world.quests.find(questId);
  return found != world.quests.end() && found->second.taskType == taskType;
}

// The properties that count something of the day.
bool IsDayCounter(pb::EHumanPropLong type) {
  // A property not listed here stays out of the counter update, even if StartDay resets what it
  // counts.
  switch (type) {
    case pb::DAILY_QUEST_RESET_NUM:
    case pb::ARENA_NUM:
    case pb::ARENA_BUY_NUM:
    case pb::ARENA_WORSHIP_NUM:
    case pb::BASIN_NUM:
    case pb::WILD_BOSS_FINISH_NUM:
    case pb::WILD_BOSS_BUY_NUM:
      return true;
    default:
      return false;
  }
}

}  // namespace

DayNews TurnDays(const SampleWorld& world, Role& role, int64_t now) {
  DayNews news;
  const int64_t day = GameDay(now);
  const int64_t week = GameWeek(now);
  // A stored day of 20 does not turn when the clock says 19, so a clock set back resets nothing.
  const bool dayTurned = role.gameDay < day;
  const bool weekTurned = role.gameWeek < week;
  if (!dayTurned && !weekTurned) return news;
  if (dayTurned) StartDay(world, role);
  if (weekTurned) StartWeek(world, role);
  // The day and the week may turn separately; taking the greater value keeps the one that did not
  // turn from moving back.
  role.gameDay = std::max(role.gameDay, day);
  role.gameWeek = std::max(role.gameWeek, week);

  // The refreshes carry the tasks that started over; the rest of what the
  // tasks reached goes out as an update.
  TaskNews reached = QuestNews(world, role, now);
  news.tasks.titles = std::move(reached.titles);
  for (pb::QuestPB& quest : reached.quests) {
    // When only the day turned, a daily task is left to the daily refresh, while a weekly task
    // that moved still goes out as an update.
    const bool carried = (dayTurned && OfKind(world, quest.id(), RoleQuests::kDailyTask)) ||
                         (weekTurned && OfKind(world, quest.id(), RoleQuests::kWeeklyTask));
    if (!carried) news.tasks.quests.push_back(std::move(quest));
  }
  if (weekTurned) {
    pb::SCHumanWeeklyRefresh& weekly = news.weekly.emplace();
    for (pb::QuestPB& quest : QuestsOfKind(world, role, RoleQuests::kWeeklyTask)) *weekly.add_quests() = std::move(quest);
  }
  // With only the week turned, the weekly refresh and the task news are all there is to tell.
  if (!dayTurned) return news;
  // What a new entry would show of the same.
  pb::SCHumanDetailInfo detail = BuildDetailInfo(world, role);
  pb::SCHumanDailyRefresh& daily = news.daily.emplace();
  *daily.mutable_stage() = std::move(*detail.mutable_stage());
  for (pb::QuestPB& quest : QuestsOfKind(world, role, RoleQuests::kDailyTask)) *daily.add_quests() = std::move(quest);
  daily.set_petshengyucatchcount(role.pets.catchesLeft);
  *daily.mutable_shop() = std::move(*detail.mutable_shop());
  *daily.mutable_signin() = std::move(*detail.mutable_signin());
  // The snapshot was built after the resets, so these properties already carry the new day's
  // values.
  for (const pb::HumanPropLongPB& prop : detail.longprops()) {
    if (IsDayCounter(prop.type())) *news.counters.add_props() = prop;
  }
  return news;
}

void SendDayNews(GameConnection& connection, const DayNews& news) {
  // The refreshes go before the counters and the task news, so the client has the restarted tasks
  // before it gets the updates.
  if (news.daily) connection.Send(pb::SC_HUMAN_DAILY_REFRESH, *news.daily);
  if (news.weekly) connection.Send(pb::SC_HUMAN_WEEKLY_REFRESH, *news.weekly);
  if (news.counters.props_size() > 0) connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, news.counters);
  SendQuestNews(connection, news.tasks);
}

}  // namespace sandbox
