/*
 * Applies three requests of the task window to a role: claiming a task, restarting the daily ones
 * and signing in for a day. Each function first runs through its refusals, then changes the role
 * and builds the reply. Stack costs go through StackChanges and rewards through RewardBatch.
 * Claims and resets finish with QuestNews, which has to see the role after those changes, and its
 * results are split between the reply and the news.
 */
#include "RoleTasks.h"

#include <string>
#include <utility>

#include "GameDays.h"
#include "GameHandler.h"
#include "GameHandlerAreas.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int32_t kGoldItem = 100002;
constexpr int32_t kNoGold = 10029;

std::string TaskNamed(int32_t questId) { return "task " + std::to_string(questId); }

}  // namespace

Result<TaskClaim> ClaimTask(Role& role, const SampleWorld& world, int32_t questId, int64_t now, RewardBatch& rewards,
                            StackChanges& handed) {
  using Reply = Result<TaskClaim>;
  const auto facts = world.quests.find(questId);
  if (facts == world.quests.end()) return Reply::Fail("no " + TaskNamed(questId));
  const QuestFacts& quest = facts->second;
  // Statuses are current: every request and every entry ends by finishing
  // the tasks that reached their goals (QuestNews).
  const int32_t status = role.quests.StatusOf(questId);
  if (status == pb::EQS_Reward) return Reply::Fail(RefusedWith(kTaskNotDone, TaskNamed(questId) + " is claimed"));
  // A hand-in task without a piece id in its row falls back to the ordinary test for a finished
  // status.
  const bool handIn = quest.require == RoleQuests::kHandInGoal && !quest.targetType.empty();
  // For a hand-in the pieces held now decide, whatever progress the status shows.
  if (handIn && Held(role, quest.targetType.front()) < quest.totalProgress) {
    return Reply::Fail(RefusedWith(kTaskNotDone, "too few pieces for " + TaskNamed(questId)));
  }
  if (!handIn && status != pb::EQS_Finish) {
    return Reply::Fail(RefusedWith(kTaskNotDone, TaskNamed(questId) + " is not finished"));
  }
  if (handIn) handed.Add(role, quest.targetType.front(), -quest.totalProgress);
  // The status is set before QuestNews runs, so that the task already stands as claimed there.
  role.quests.status[questId] = pb::EQS_Reward;
  // An existing finish time is kept. A hand-in task may have none yet and gets the time of the
  // claim, so the lookup for the reply finds an entry.
  role.quests.finishedAt.try_emplace(questId, now);
  TaskClaim claim;
  rewards.Grant(role, quest.items, claim.reply.mutable_items());
  claim.news.titles = GrantTitles(role, quest.items, now);
  // The claimed task itself goes out in the reply.
  TaskNews moved = QuestNews(world, role, now);
  // These are added to the titles of the reward itself, so the news holds both.
  for (pb::TitlePB& title : moved.titles) claim.news.titles.push_back(std::move(title));
  for (pb::QuestPB& other : moved.quests) {
    if (other.id() != questId) claim.news.quests.push_back(std::move(other));
  }
  pb::QuestPB* sent = claim.reply.mutable_quest();
  sent->set_id(questId);
  sent->set_status(pb::EQS_Reward);
  sent->set_progress(quest.totalProgress);
  sent->set_finishtime(role.quests.finishedAt.at(questId));
  return Reply::Ok(std::move(claim));
}

Result<TaskReset> ResetDailyTasks(Role& role, const SampleWorld& world, int64_t now, StackChanges& paid) {
  using Reply = Result<TaskReset>;
  if (role.quests.resets > 0) return Reply::Fail(RefusedWith(kTaskResetUsed, "the daily tasks were reset today"));
  if (Held(role, kGoldItem) < kTaskResetPrice) return Reply::Fail(RefusedWith(kNoGold, "not enough gold for a reset"));
  paid.Add(role, kGoldItem, -kTaskResetPrice);
  TaskReset reset;
  reset.resetsUsed = ++role.quests.resets;
  // Restarting comes before QuestNews, so the news is worked out from the restarted tasks and not
  // from their old progress.
  RestartTasks(world, role, RoleQuests::kDailyTask);
  // The reply replaces every daily task of the client; the rest of what
  // moved goes out as news.
  TaskNews moved = QuestNews(world, role, now);
  reset.news.titles = std::move(moved.titles);
  for (pb::QuestPB& quest : moved.quests) {
    const auto facts = world.quests.find(quest.id());
    // A task without a row in the world's quests cannot be recognised as daily, so it goes out as
    // news and is not dropped.
    if (facts == world.quests.end() || facts->second.taskType != RoleQuests::kDailyTask) {
      reset.news.quests.push_back(std::move(quest));
    }
  }
  // Built last, so the reply shows the daily tasks as QuestNews left them.
  for (pb::QuestPB& quest : QuestsOfKind(world, role, RoleQuests::kDailyTask)) *reset.reply.add_quests() = std::move(quest);
  return Reply::Ok(std::move(reset));
}

Result<pb::SCSignIn> SignIn(Role& role, const SampleWorld& world, int32_t day, int64_t now, RewardBatch& rewards) {
  using Reply = Result<pb::SCSignIn>;
  // A time of 0 means no sign-in so far, and is kept out of the comparison of game days.
  if (role.signTime != 0 && GameDay(role.signTime) == GameDay(now)) {
    return Reply::Fail(RefusedWith(kSignInRefused, "signed in today"));
  }
  // Only the direct successor is accepted: after day 6 that is day 7, even if game days went by in
  // between.
  if (day != role.signDay + 1) {
    return Reply::Fail(RefusedWith(kSignInRefused, "day " + std::to_string(day) + " is not the next to sign"));
  }
  const auto reward = world.signInRewards.find(day);
  // The row needs two values, the item id first and its count second.
  if (reward == world.signInRewards.end() || reward->second.size() < 2) {
    return Reply::Fail(RefusedWith(kSignInRefused, "day " + std::to_string(day) + " has no reward"));
  }
  const auto rate = world.signInRates.find(role.vipLevel);
  // In single precision and cut down, as the sign-in window shows it.
  const float multiplier =
      1.0f + static_cast<float>(rate == world.signInRates.end() ? 0 : rate->second) / 10000.0f;
  // A count of 5 at a rate of 5000 gives 5 * 1.5 = 7.5, which the cast cuts to 7. A VIP level
  // without a rate keeps the plain count.
  const auto count = static_cast<int32_t>(static_cast<float>(reward->second[1]) * multiplier);
  // Day and time move together: the day fixes which one comes next, the time blocks a second
  // sign-in on the same game day.
  role.signDay = day;
  role.signTime = now;
  pb::SCSignIn reply;
  rewards.Grant(role, {{reward->second[0], count}}, reply.mutable_items());
  reply.mutable_signin()->set_day(day);
  reply.mutable_signin()->set_time(now);
  return Reply::Ok(std::move(reply));
}

}  // namespace sandbox
