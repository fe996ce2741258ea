// Gift codes (RoleGiftCodes.h): the reply, then the rewards, then a mail
// that says so as the server's push.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleGiftCodes.h"
#include "RoleRequests.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// Nothing is sent before the role has changed: a body that does not parse or a code that is turned
// down returns a failure, and this handler sends no reply, reward or mail.
Status UseCdk(GameState& state, const GameRequest& request) {
  pb::CSHumanUseCdk use;
  if (!request.Parse(use)) return Status::Fail("body does not parse");
  // Lives outside the lambda because it is filled while the role changes and sent only after the
  // reply.
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCHumanUseCdk>(
      state, request, [&](Role& role) { return RedeemGiftCode(role, use.cdk(), rewards); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_HUMAN_USE_CDK, reply.Value());
  rewards.Send(request.connection);
  // The mail comes last, so it reports rewards the client has already been sent.
  PushMail(state, request.connection, "兑换成功", "兑换码 " + use.cdk() + " 的奖励已发放到背包。", "");
  LogDone(request, "redeemed gift code " + use.cdk());
  return Status::Ok();
}

}  // namespace

void AddGiftCodeHandlers(GameHandlerRegistry& registry) { registry.Add(pb::CS_HUMAN_USE_CDK, UseCdk); }

}  // namespace sandbox
