// Tasks and the daily sign-in (RoleTasks.h): each request runs its change
// on the role and sends what the change gave, the reply last but for the
// rewards' own updates.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "PropUpdate.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleRequests.h"
#include "RoleTasks.h"
#include "SampleWorld.h"
#include "SandboxOptions.h"
#include "StackChanges.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// Claims one task. ClaimTask fills rewards and handed by reference while ChangeRole runs it, and
// both are sent only once the claim is known to have succeeded.
Status QuestReward(GameState& state, const GameRequest& request) {
  pb::CSQuestReward body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  RewardBatch rewards(state.world);
  StackChanges handed;
  const auto claim = ChangeRole<TaskClaim>(state, request, [&](Role& role) {
    return ClaimTask(role, state.world, body.questid(), state.options.Now(), rewards, handed);
  });
  // Returning here keeps a refused claim from sending whatever the two collectors may already
  // hold.
  if (!claim) return Status::Fail(claim.Error());
  // What was handed in goes first, then the task news, then the reply, and the rewards last. Keep
  // this order when adding a message.
  handed.Send(request.connection);
  SendQuestNews(request.connection, claim.Value().news);
  request.connection.Send(pb::SC_QUEST_REWARD, claim.Value().reply);
  rewards.Send(request.connection);
  LogDone(request, "claimed task " + std::to_string(body.questid()));
  return Status::Ok();
}

// Resets the daily tasks. No body is parsed, since nothing in the request is used; the role and
// the server's clock decide the outcome.
Status QuestReset(GameState& state, const GameRequest& request) {
  StackChanges paid;
  const auto reset = ChangeRole<TaskReset>(
      state, request, [&](Role& role) { return ResetDailyTasks(role, state.world, state.options.Now(), paid); });
  if (!reset) return Status::Fail(reset.Error());
  SendQuestNews(request.connection, reset.Value().news);
  paid.Send(request.connection);
  // The count of resets used goes out as a property update of its own, ahead of the reply, and is
  // taken from the same TaskReset, so it belongs to this very change.
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE,
                          PropUpdate({{pb::DAILY_QUEST_RESET_NUM, reset.Value().resetsUsed}}));
  request.connection.Send(pb::SC_QUEST_RESET, reset.Value().reply);
  LogDone(request, "reset the daily tasks");
  return Status::Ok();
}

// Signs in for the day the client names. The day is passed on as received, next to the server's
// own time, so any check of one against the other has to happen in SignIn, not here.
Status SignInDay(GameState& state, const GameRequest& request) {
  pb::CSSignIn body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  RewardBatch rewards(state.world);
  const auto signedIn = ChangeRole<pb::SCSignIn>(state, request, [&](Role& role) {
    return SignIn(role, state.world, body.day(), state.options.Now(), rewards);
  });
  if (!signedIn) return Status::Fail(signedIn.Error());
  // No stack changes are collected here, unlike in the two handlers above: the reply goes first
  // and the rewards follow.
  request.connection.Send(pb::SC_HUMAN_SIGN_IN, signedIn.Value());
  rewards.Send(request.connection);
  LogDone(request, "signed day " + std::to_string(body.day()));
  return Status::Ok();
}

}  // namespace

// Ties each client message id to its handler. The handlers have internal linkage, so this function
// is the way to reach them from outside.
void AddTaskHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_QUEST_REWARD, QuestReward);
  registry.Add(pb::CS_QUEST_RESET, QuestReset);
  registry.Add(pb::CS_HUMAN_SIGN_IN, SignInDay);
}

}  // namespace sandbox
