// The wings of the VIP levels: a role that has reached a VIP level takes
// that level's wing (the level's place among the wings of the equipment
// table) once, as a new piece of equipment. The tables name no price for
// it, so taking it costs nothing.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

Status BuyWing(GameState& state, const GameRequest& request) {
  pb::CSChargeBuyWing buy;
  if (!request.Parse(buy)) return Status::Fail("body does not parse");
  const int32_t vipLevel = buy.viplevel();
  const auto& wings = state.world.wingIds;
  if (vipLevel < 1 || vipLevel > static_cast<int32_t>(wings.size())) {
    return Status::Fail("VIP level " + std::to_string(vipLevel) + " has no wing");
  }
  const int32_t wingId = wings[static_cast<std::size_t>(vipLevel - 1)];
  pb::SCEquipUpdate pieces;
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    if (role.vipLevel < vipLevel) {
      refusal = "the role is below VIP level " + std::to_string(vipLevel);
    } else if (role.vipWings.contains(vipLevel)) {
      refusal = "the wing of VIP level " + std::to_string(vipLevel) + " was taken";
    } else if (auto piece = GivePiece(role.equipment, state.world, wingId)) {
      role.vipWings.insert(vipLevel);
      *pieces.add_equip() = *std::move(piece);
    } else {
      refusal = "no equipment row " + std::to_string(wingId);
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  request.connection.Send(pb::SC_EQUIP_UPDATE, pieces);
  pb::SCChargeBuyWing reply;
  for (const pb::EquipPB& piece : pieces.equip()) {
    pb::ItemView* view = reply.add_items();
    view->set_csvid(piece.csvid());
    view->set_level(piece.level());
    view->set_quality(piece.quality());
  }
  request.connection.Send(pb::SC_CHARGE_BUY_WING, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " took the wing of VIP level " +
                                std::to_string(vipLevel));
  return Status::Ok();
}

}  // namespace

void AddVipWingHandlers(GameHandlerRegistry& registry) { registry.Add(pb::CS_CHARGE_BUY_WING, BuyWing); }

}  // namespace sandbox
