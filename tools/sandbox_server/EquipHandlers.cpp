// The equipment area of the game server: switching loadouts, wearing and
// taking off pieces, locking and decomposing them, on the role's own state.

#include <functional>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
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

// Runs one change on the requesting role and sends its reply; a refusal
// changes nothing and is returned for the plain failure.
template <typename Request, typename Reply>
Status Answer(GameState& state, const GameRequest& request, int32_t scId,
              const std::function<Result<Reply>(Role& role, const Request& body)>& change) {
  return AnswerOnRole<Request, Reply>(state, request, scId, "equipment",
                                      [&change](Role& role, const Request& body, StackChanges&) {
                                        return change(role, body);
                                      });
}

Status ChangeTeam(GameState& state, const GameRequest& request) {
  return Answer<pb::CSHumanChangeEquipTeam, pb::SCHumanChangeEquipTeam>(
      state, request, pb::SC_HUMAN_CHANGE_EQUIPTEAM,
      [](Role& role, const pb::CSHumanChangeEquipTeam& body) { return SwitchLoadout(role.equipment, body.index()); });
}

Status WearPiece(GameState& state, const GameRequest& request) {
  return Answer<pb::CSHumanWearEquip, pb::SCHumanWearEquip>(
      state, request, pb::SC_HUMAN_WEAR_EQUIP, [&state](Role& role, const pb::CSHumanWearEquip& body) {
        return Wear(role.equipment, state.world, role.level, body);
      });
}

Status TakeOffPiece(GameState& state, const GameRequest& request) {
  return Answer<pb::CSHumanDownEquip, pb::SCHumanDownEquip>(
      state, request, pb::SC_HUMAN_DOWN_EQUIP,
      [](Role& role, const pb::CSHumanDownEquip& body) { return TakeOff(role.equipment, body); });
}

Status LockPiece(GameState& state, const GameRequest& request) {
  return Answer<pb::CSEquipLock, pb::SCEquipLock>(
      state, request, pb::SC_EQUIP_LOCK,
      [](Role& role, const pb::CSEquipLock& body) { return Lock(role.equipment, body); });
}

Status DecomposePieces(GameState& state, const GameRequest& request) {
  pb::SCItemUpdate update;
  const Status status = Answer<pb::CSEquipDecompose, pb::SCEquipDecompose>(
      state, request, pb::SC_EQUIP_DECOMPOSE, [&](Role& role, const pb::CSEquipDecompose& body) {
        auto reply = Decompose(role.equipment, state.world, role.items, body);
        if (reply) {
          for (const pb::ItemView& view : reply.Value().views()) {
            pb::ItemPB* item = update.add_items();
            // One stack per table id, so the stack id is the table id.
            item->set_id(view.csvid());
            item->set_csvid(view.csvid());
            item->set_count(role.items[view.csvid()]);
          }
        }
        return reply;
      });
  if (status && update.items_size() > 0) request.connection.Send(pb::SC_ITEM_UPDATE, update);
  return status;
}

}  // namespace

void AddEquipHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_HUMAN_CHANGE_EQUIPTEAM, ChangeTeam);
  registry.Add(pb::CS_HUMAN_WEAR_EQUIP, WearPiece);
  registry.Add(pb::CS_HUMAN_DOWN_EQUIP, TakeOffPiece);
  registry.Add(pb::CS_EQUIP_LOCK, LockPiece);
  registry.Add(pb::CS_EQUIP_DECOMPOSE, DecomposePieces);
}

}  // namespace sandbox
