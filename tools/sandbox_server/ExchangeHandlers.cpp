// The score exchange (RoleExchange.h): the score paid and the stacks given
// go out first, then the pieces and pets, then the reply.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleExchange.h"
#include "RoleRequests.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// One exchange can yield three kinds of goods, each with its own way to the client: stacks through
// StackChanges, pieces and pets through messages inside Exchanged. The offer id and count are
// handed on as the client sent them, and a refusal by Exchange returns before anything is sent.
Status ExchangeGoods(GameState& state, const GameRequest& request) {
  pb::CSItemExchange body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  StackChanges changes;
  const auto exchanged = ChangeRole<Exchanged>(
      state, request, [&](Role& role) { return Exchange(role, state.world, body.id(), body.count(), changes); });
  if (!exchanged) return Status::Fail(exchanged.Error());
  changes.Send(request.connection);
  // Pieces and pets are announced only when there are some, so an exchange for plain stacks sends
  // neither message.
  if (exchanged.Value().pieces.equip_size() > 0) request.connection.Send(pb::SC_EQUIP_UPDATE, exchanged.Value().pieces);
  if (exchanged.Value().pets.petinfo_size() > 0) request.connection.Send(pb::SC_PET_ADD, exchanged.Value().pets);
  request.connection.Send(pb::SC_ITEM_EXCHANGE, exchanged.Value().reply);
  LogDone(request, "exchanged " + std::to_string(body.count()) + " of offer " + std::to_string(body.id()));
  return Status::Ok();
}

}  // namespace

// A single request type serves every offer; the id in its body picks which.
void AddExchangeHandlers(GameHandlerRegistry& registry) { registry.Add(pb::CS_ITEM_EXCHANGE, ExchangeGoods); }

}  // namespace sandbox
