// The wings of the VIP levels (RoleChargeRewards.h): the new piece goes out
// before the reply that shows it.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleChargeRewards.h"
#include "RoleRequests.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// The level is passed on as the client sent it, so the choice whether this role gets that wing
// falls to TakeVipWing, run inside ChangeRole.
Status BuyWing(GameState& state, const GameRequest& request) {
  pb::CSChargeBuyWing buy;
  if (!request.Parse(buy)) return Status::Fail("body does not parse");
  const auto taken =
      ChangeRole<WingTaken>(state, request, [&](Role& role) { return TakeVipWing(role, state.world, buy.viplevel()); });
  // Leaves before the first Send: a refused request pushes no equipment and no reply.
  if (!taken) return Status::Fail(taken.Error());
  request.connection.Send(pb::SC_EQUIP_UPDATE, taken.Value().pieces);
  request.connection.Send(pb::SC_CHARGE_BUY_WING, taken.Value().reply);
  LogDone(request, "took the wing of VIP level " + std::to_string(buy.viplevel()));
  return Status::Ok();
}

}  // namespace

// BuyWing is local to this file, so the registry can reach it only through this function.
void AddVipWingHandlers(GameHandlerRegistry& registry) { registry.Add(pb::CS_CHARGE_BUY_WING, BuyWing); }

}  // namespace sandbox
