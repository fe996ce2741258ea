// Tasks and the daily sign-in, kept per role (RoleQuests.h): a task is
// claimed once it is finished, a hand-in task once the role holds its
// pieces (which it then hands over); the daily tasks are reset once a day
// at the reset price in gold; the days are signed in order, one per game
// day (from 05:00 local time), with the VIP bonus on the reward.

#include <cstdint>
#include <string>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleQuests.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "StackChanges.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/SignIn.pb.h"
#include "proto/client/Title.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kGoldItem = 100002;
constexpr int32_t kNoGold = 10029;

int64_t Held(const Role& role, int32_t csvId) {
  const auto found = role.items.find(csvId);
  return found == role.items.end() ? 0 : found->second;
}

Status QuestReward(GameState& state, const GameRequest& request) {
  pb::CSQuestReward claim;
  if (!request.Parse(claim)) return Status::Fail("body does not parse");
  const auto facts = state.world.quests.find(claim.questid());
  if (facts == state.world.quests.end()) return Status::Fail("no task " + std::to_string(claim.questid()));
  const QuestFacts& quest = facts->second;
  pb::SCQuestReward reply;
  RewardBatch rewards(state.world);
  StackChanges handed;
  bool granted = false;
  std::vector<pb::TitlePB> titles;
  std::vector<pb::QuestPB> changed;
  const int64_t now = state.options.Now();
  state.roles.Update(request.connection.userId, [&](Role& role) {
    // Finishes what the role reached since the last request.
    changed = QuestNews(state.world, role, now);
    const int32_t status = role.quests.StatusOf(claim.questid());
    if (status == pb::EQS_Reward) return;
    const bool handIn = quest.require == RoleQuests::kHandInGoal && !quest.targetType.empty();
    if (handIn) {
      if (Held(role, quest.targetType.front()) < quest.totalProgress) return;
      handed.Add(role, quest.targetType.front(), -quest.totalProgress);
    } else if (status != pb::EQS_Finish) {
      return;
    }
    role.quests.status[claim.questid()] = pb::EQS_Reward;
    role.quests.finishedAt.try_emplace(claim.questid(), now);
    rewards.Grant(role, quest.items, reply.mutable_items());
    titles = GrantTitles(role, quest.items, now);
    // The claimed task itself goes out in the reply.
    for (pb::QuestPB& quest : QuestNews(state.world, role, now)) {
      if (quest.id() != claim.questid()) changed.push_back(std::move(quest));
    }
    granted = true;
  });
  if (!granted) {
    SendQuestNews(request.connection, {}, changed);
    SendTextCode(request, kTaskNotDone);
    return Status::Ok();
  }
  pb::QuestPB* sent = reply.mutable_quest();
  sent->set_id(claim.questid());
  sent->set_status(pb::EQS_Reward);
  sent->set_progress(quest.totalProgress);
  sent->set_finishtime(now);
  handed.Send(request.connection);
  SendQuestNews(request.connection, titles, changed);
  request.connection.Send(pb::SC_QUEST_REWARD, reply);
  rewards.Send(request.connection);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " claimed task " +
                                std::to_string(claim.questid()));
  return Status::Ok();
}

// The price of the next reset, as the client's reset popup shows it.
int64_t ResetPrice(int32_t resetsUsed) { return resetsUsed == 0 ? 150 : resetsUsed * 30 + 120; }

Status QuestReset(GameState& state, const GameRequest& request) {
  pb::SCQuestReset reply;
  StackChanges paid;
  int32_t resets = -1;
  bool poor = false;
  std::vector<pb::QuestPB> others;
  const int64_t now = state.options.Now();
  state.roles.Update(request.connection.userId, [&](Role& role) {
    if (role.quests.resets > 0) return;
    const int64_t price = ResetPrice(role.quests.resets);
    if (Held(role, kGoldItem) < price) {
      poor = true;
      return;
    }
    paid.Add(role, kGoldItem, -price);
    resets = ++role.quests.resets;
    ResetDailyQuests(state.world, role);
    // The reply replaces every daily task of the client; the rest of what
    // changed goes out as an update.
    for (pb::QuestPB& quest : QuestNews(state.world, role, now)) {
      const auto facts = state.world.quests.find(quest.id());
      if (facts == state.world.quests.end() || facts->second.taskType != RoleQuests::kDailyTask) {
        others.push_back(std::move(quest));
      }
    }
    for (pb::QuestPB& quest : QuestsOfKind(state.world, role, RoleQuests::kDailyTask)) {
      *reply.add_quests() = std::move(quest);
    }
  });
  if (resets < 0) {
    SendTextCode(request, poor ? kNoGold : kTaskResetUsed);
    return Status::Ok();
  }
  SendQuestNews(request.connection, {}, others);
  paid.Send(request.connection);
  pb::SCHumanPropLongUpdate props;
  pb::HumanPropLongPB* prop = props.add_props();
  prop->set_type(pb::DAILY_QUEST_RESET_NUM);
  prop->set_value(resets);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, props);
  request.connection.Send(pb::SC_QUEST_RESET, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " reset the daily tasks");
  return Status::Ok();
}

Status SignIn(GameState& state, const GameRequest& request) {
  pb::CSSignIn sign;
  if (!request.Parse(sign)) return Status::Fail("body does not parse");
  const int64_t now = state.options.Now();
  const auto reward = state.world.signInRewards.find(sign.day());
  pb::SCSignIn reply;
  RewardBatch rewards(state.world);
  bool signedIn = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const bool today = role.signTime != 0 && GameDay(role.signTime) == GameDay(now);
    if (today || sign.day() != role.signDay + 1 || reward == state.world.signInRewards.end() ||
        reward->second.size() < 2) {
      return;
    }
    const auto rate = state.world.signInRates.find(role.vipLevel);
    const float multiplier = 1.0f + static_cast<float>(rate == state.world.signInRates.end() ? 0 : rate->second) /
                                        10000.0f;
    const auto count = static_cast<int32_t>(static_cast<float>(reward->second[1]) * multiplier);
    role.signDay = sign.day();
    role.signTime = now;
    rewards.Grant(role, {{reward->second[0], count}}, reply.mutable_items());
    signedIn = true;
  });
  if (!signedIn) {
    SendTextCode(request, kSignInRefused);
    return Status::Ok();
  }
  reply.mutable_signin()->set_day(sign.day());
  reply.mutable_signin()->set_time(now);
  request.connection.Send(pb::SC_HUMAN_SIGN_IN, reply);
  rewards.Send(request.connection);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " signed day " +
                                std::to_string(sign.day()));
  return Status::Ok();
}

}  // namespace

void AddTaskHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_QUEST_REWARD, QuestReward);
  registry.Add(pb::CS_QUEST_RESET, QuestReset);
  registry.Add(pb::CS_HUMAN_SIGN_IN, SignIn);
}

}  // namespace sandbox
