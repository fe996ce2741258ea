// The equipment area of the game server (RoleEquipment.h): switching
// loadouts, wearing and taking off pieces, locking and decomposing them, on
// the role's own state.

#include <cstdint>
#include <map>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleEquipment.h"
#include "RoleRequests.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

template <typename Request, typename Reply>
GameHandler On(int32_t scId, Result<Reply> (*change)(Role&, const GameState&, const Request&)) {
  return [scId, change](GameState& state, const GameRequest& request) {
    return AnswerOnRole<Request, Reply>(
        state, request, scId, "equipment",
        [&state, change](Role& role, const Request& body, StackChanges&) { return change(role, state, body); });
  };
}

Result<pb::SCHumanChangeEquipTeam> Switch(Role& role, const GameState&, const pb::CSHumanChangeEquipTeam& body) {
  return SwitchLoadout(role.equipment, body.index());
}
Result<pb::SCHumanWearEquip> WearOne(Role& role, const GameState& state, const pb::CSHumanWearEquip& body) {
  return Wear(role.equipment, state.world, role.level, body);
}
Result<pb::SCHumanDownEquip> TakeOffOne(Role& role, const GameState&, const pb::CSHumanDownEquip& body) {
  return TakeOff(role.equipment, body);
}
Result<pb::SCEquipLock> LockOne(Role& role, const GameState&, const pb::CSEquipLock& body) {
  return Lock(role.equipment, body);
}

// What the pieces gave joins the role's stacks through StackChanges, so the
// coin they give reaches the client's coin property as well as its bag; the
// stacks go out after the reply.
Status DecomposePieces(GameState& state, const GameRequest& request) {
  pb::CSEquipDecompose body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  StackChanges changes;
  const auto reply = ChangeRole<pb::SCEquipDecompose>(state, request, [&](Role& role) {
    std::map<int32_t, int64_t> gained;
    auto decomposed = Decompose(role.equipment, state.world, gained, body);
    for (const auto& [csvId, count] : gained) changes.Add(role, csvId, count);
    return decomposed;
  });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_EQUIP_DECOMPOSE, reply.Value());
  changes.Send(request.connection);
  LogDone(request, "decomposed " + std::to_string(reply.Value().id_size()) + " pieces");
  return Status::Ok();
}

}  // namespace

void AddEquipHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_HUMAN_CHANGE_EQUIPTEAM, On(pb::SC_HUMAN_CHANGE_EQUIPTEAM, &Switch));
  registry.Add(pb::CS_HUMAN_WEAR_EQUIP, On(pb::SC_HUMAN_WEAR_EQUIP, &WearOne));
  registry.Add(pb::CS_HUMAN_DOWN_EQUIP, On(pb::SC_HUMAN_DOWN_EQUIP, &TakeOffOne));
  registry.Add(pb::CS_EQUIP_LOCK, On(pb::SC_EQUIP_LOCK, &LockOne));
  registry.Add(pb::CS_EQUIP_DECOMPOSE, DecomposePieces);
}

}  // namespace sandbox
