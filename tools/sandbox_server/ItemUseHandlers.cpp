// Using and selling items from the bag (RoleItems.h): the stacks (and the
// level, for experience) go out first, so that the reply finds them changed,
// then a use's buffs, then the reply.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleItems.h"
#include "RoleRequests.h"
#include "SandboxOptions.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

Status Use(GameState& state, const GameRequest& request) {
  pb::CSItemUse body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  RewardBatch rewards(state.world);
  const auto used = ChangeRole<ItemUse>(
      state, request, [&](Role& role) { return UseItem(role, state.world, body, state.options.Now(), rewards); });
  if (!used) return Status::Fail(used.Error());
  rewards.Send(request.connection);
  for (const pb::BuffPB& buff : used.Value().buffs) {
    pb::SCBuffUpdate update;
    *update.mutable_buff() = buff;
    request.connection.Send(pb::SC_HUMAN_BUFF_UPDATE, update);
  }
  request.connection.Send(pb::SC_ITEM_USE, used.Value().reply);
  LogDone(request, "used " + std::to_string(body.count()) + " of item " + std::to_string(body.id()));
  return Status::Ok();
}

Status Sell(GameState& state, const GameRequest& request) {
  return AnswerOnRole<pb::CSItemSell, pb::SCItemSell>(
      state, request, pb::SC_ITEM_SELL, "sale",
      [&state](Role& role, const pb::CSItemSell& body, StackChanges& changes) {
        return SellItems(role, state.world, body, changes);
      });
}

}  // namespace

void AddItemUseHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_ITEM_USE, Use);
  registry.Add(pb::CS_ITEM_SELL, Sell);
}

}  // namespace sandbox
