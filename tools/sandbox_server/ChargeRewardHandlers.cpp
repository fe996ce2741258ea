// What purchases lead to (RoleChargeRewards.h): the VIP gifts, the cards'
// daily reward and the gold basin. A gift's or a card's reward goes out
// before its reply; a stake's ingots and uses before its reply.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleChargeRewards.h"
#include "RoleRequests.h"
#include "SampleWorld.h"
#include "SandboxOptions.h"
#include "proto/client/Activity.pb.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// A claim runs in two stages: ClaimVipGift works on the role inside ChangeRole and gathers what it
// gives in the batch, and the sends follow once that has succeeded. A refused claim returns before
// either send, so the client gets no message from this handler.
Status VipGift(GameState& state, const GameRequest& request) {
  pb::CSVipGift claim;
  if (!request.Parse(claim)) return Status::Fail("body does not parse");
  // Declared outside the lambda because it must outlive the role change: it is filled inside and
  // sent after.
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCVipGift>(
      state, request, [&](Role& role) { return ClaimVipGift(role, state.world, claim.vipgiftid(), rewards); });
  if (!reply) return Status::Fail(reply.Error());
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_VIP_GIFT, reply.Value());
  return Status::Ok();
}

// The card is named by the client, but the time comes from the server's own options, so a client's
// clock has no say in whether a reward is due.
Status CardReward(GameState& state, const GameRequest& request) {
  pb::CSChargeCardReceive receive;
  if (!request.Parse(receive)) return Status::Fail("body does not parse");
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCChargeCardReceive>(state, request, [&](Role& role) {
    return ReceiveCardReward(role, state.world, receive.shopid(), state.options.Now(), rewards);
  });
  if (!reply) return Status::Fail(reply.Error());
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_CHARGE_CARD_RECEIVE, reply.Value());
  return Status::Ok();
}

// The body is parsed to turn away a malformed request, and none of its fields reach RollBasin: the
// outcome rests on the role and the world alone. BasinStake brings back two messages, the property
// update for the uses and the reply, which go out separately.
Status Basin(GameState& state, const GameRequest& request) {
  pb::CSActivityBasin roll;
  if (!request.Parse(roll)) return Status::Fail("body does not parse");
  StackChanges changes;
  const auto stake =
      ChangeRole<BasinStake>(state, request, [&](Role& role) { return RollBasin(role, state.world, changes); });
  if (!stake) return Status::Fail(stake.Error());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, stake.Value().uses);
  request.connection.Send(pb::SC_ACTIVITY_BASIN, stake.Value().reply);
  // The amount is read from the reply, so the log shows the same figure the client was sent.
  LogDone(request, "won " + std::to_string(stake.Value().reply.gold()) + " at the basin");
  return Status::Ok();
}

}  // namespace

void AddChargeRewardHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_VIP_GIFT, VipGift);
  registry.Add(pb::CS_CHARGE_CARD_RECEIVE, CardReward);
  registry.Add(pb::CS_ACTIVITY_BASIN, Basin);
}

}  // namespace sandbox
