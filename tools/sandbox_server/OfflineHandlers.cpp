// The offline rewards of the game server (OfflineRewards.h): raising a
// track, whose gold goes out before the reply, and claiming what the time
// away gathered, whose rewards go out before the reply.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "OfflineRewards.h"
#include "RewardBatch.h"
#include "RoleRequests.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/OfflineReward.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

Status UpgradeOffline(GameState& state, const GameRequest& request) {
  pb::CSOfflineRewardUpgrade upgrade;
  if (!request.Parse(upgrade)) return Status::Fail("body does not parse");
  // Collects the gold that RaiseTrack takes. It is sent only after the change has succeeded, so a
  // refused raise shows the client no lower gold.
  StackChanges changes;
  const auto reply = ChangeRole<pb::SCOfflineRewardUpgrade>(
      state, request, [&](Role& role) { return OfflineRewards::RaiseTrack(role, state.world, upgrade.id(), changes); });
  if (!reply) return Status::Fail(reply.Error());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_OFFLINE_REWARD_UPGRADE, reply.Value());
  // The reply holds the level after the raise: a track never raised before is logged as level 1.
  LogDone(request, "raised offline track " + std::to_string(upgrade.id()) + " to level " +
                       std::to_string(reply.Value().leveldata().level()));
  return Status::Ok();
}

// No body is parsed, because the client chooses nothing: the amounts follow from the minutes held
// in the role and the levels of its tracks.
Status ReceiveOffline(GameState& state, const GameRequest& request) {
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCOfflineRewardReceive>(
      state, request, [&](Role& role) { return OfflineRewards::Claim(role, state.world, rewards); });
  // With no minutes gathered, Claim fails with a text made by RefusedWith, so the error is handed
  // on exactly as it came.
  if (!reply) return Status::Fail(reply.Error());
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_OFFLINE_REWARD_RECEIVE, reply.Value());
  LogDone(request, "claimed what was gathered offline");
  return Status::Ok();
}

}  // namespace

void AddOfflineHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_HUMAN_OFFLINE_REWARD_UPGRADE, UpgradeOffline);
  registry.Add(pb::CS_HUMAN_OFFLINE_REWARD_RECEIVE, ReceiveOffline);
}

}  // namespace sandbox
