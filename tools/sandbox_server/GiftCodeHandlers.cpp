// Gift codes: the sample code gives its rewards once per role, with a mail
// that says so; an unknown or an already used code is refused with its own
// text code.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "SandboxLog.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

struct GiftCode {
  std::string_view code;
  std::vector<std::vector<int32_t>> rewards;
};

// The sample code: 100 gold ingots and 5 strengthening stones.
const std::array<GiftCode, 1>& GiftCodes() {
  static const std::array<GiftCode, 1> codes{{{kSampleGiftCode, {{100002, 100}, {100010, 5}}}}};
  return codes;
}

// Codes are matched exactly as typed: blanks are part of a code.
Status UseCdk(GameState& state, const GameRequest& request) {
  pb::CSHumanUseCdk use;
  if (!request.Parse(use)) return Status::Fail("body does not parse");
  const GiftCode* gift = nullptr;
  for (const GiftCode& known : GiftCodes()) {
    if (known.code == use.cdk()) gift = &known;
  }
  const std::string who = "userId " + std::to_string(request.connection.userId);
  if (!gift) {
    SandboxLog::Write("game", who + " tried an unknown gift code");
    SendTextCode(request.connection, kUnknownGiftCode);
    return Status::Ok();
  }
  pb::SCHumanUseCdk reply;
  RewardBatch rewards(state.world);
  bool used = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    used = !role.redeemedGiftCodes.insert(std::string(gift->code)).second;
    if (!used) rewards.Grant(role, gift->rewards, reply.mutable_items());
  });
  if (used) {
    SandboxLog::Write("game", who + " tried a gift code already used");
    SendTextCode(request.connection, kUsedGiftCode);
    return Status::Ok();
  }
  request.connection.Send(pb::SC_HUMAN_USE_CDK, reply);
  rewards.Send(request.connection);
  // A notice of the redemption arrives in the mailbox as the server's push.
  PushMail(state, request.connection, "兑换成功", "兑换码 " + std::string(gift->code) + " 的奖励已发放到背包。", "");
  SandboxLog::Write("game", who + " redeemed gift code " + std::string(gift->code));
  return Status::Ok();
}

}  // namespace

void AddGiftCodeHandlers(GameHandlerRegistry& registry) { registry.Add(pb::CS_HUMAN_USE_CDK, UseCdk); }

}  // namespace sandbox
