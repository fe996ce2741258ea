// Synthesis and smelting (RoleCraft.h): the stacks paid and given go out
// first, then the pieces taken and made, then the reply.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleCraft.h"
#include "RoleRequests.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// Synthesise reports through two channels: stack changes gather in the StackChanges passed in,
// while equipment pieces and the reply come back in the Synthesis value. All are sent after
// ChangeRole has succeeded, so a refused recipe sends nothing from here.
Status Synthesising(GameState& state, const GameRequest& request) {
  pb::CSItemSynthesis body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  StackChanges changes;
  const auto made = ChangeRole<Synthesis>(
      state, request, [&](Role& role) { return Synthesise(role, state.world, body, changes); });
  if (!made) return Status::Fail(made.Error());
  changes.Send(request.connection);
  // A recipe that made no equipment leaves this list empty, and the update is then skipped.
  if (made.Value().pieces.equip_size() > 0) request.connection.Send(pb::SC_EQUIP_UPDATE, made.Value().pieces);
  request.connection.Send(pb::SC_ITEM_SYNTHESIS, made.Value().reply);
  LogDone(request, "synthesised " + std::to_string(body.count()) + " of recipe " + std::to_string(body.id()));
  return Status::Ok();
}

// Failure has two meanings here. An error from Smelt refuses the request and sends nothing, while
// an unlucky smelt is a successful call whose reply has a false result: its stack changes, removed
// pieces and reply still go out.
Status Smelts(GameState& state, const GameRequest& request) {
  pb::CSItemSmelt body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  StackChanges changes;
  const auto smelted = ChangeRole<Smelting>(
      state, request, [&](Role& role) { return Smelt(role, state.world, body, changes); });
  if (!smelted) return Status::Fail(smelted.Error());
  changes.Send(request.connection);
  // Removals go before additions, so the client drops the pieces used up before it learns of new
  // ones.
  if (smelted.Value().removed.id_size() > 0) request.connection.Send(pb::SC_EQUIP_REMOVE, smelted.Value().removed);
  if (smelted.Value().given.equip_size() > 0) request.connection.Send(pb::SC_EQUIP_UPDATE, smelted.Value().given);
  request.connection.Send(pb::SC_ITEM_SMELT, smelted.Value().reply);
  LogDone(request, "smelted type " + std::to_string(body.type()) +
                       (smelted.Value().reply.result() ? ": success" : ": failure"));
  return Status::Ok();
}

}  // namespace

void AddCraftHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_ITEM_SYNTHESIS, Synthesising);
  registry.Add(pb::CS_ITEM_SMELT, Smelts);
}

}  // namespace sandbox
