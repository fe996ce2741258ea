// The equipment development area of the game server: strengthening,
// recasting, enchanting, refining, opening gem holes and setting or taking
// out gems, each on the role's own pieces and stacks; the spent and returned
// stacks go out before the reply.

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
#include "RoleDevelop.h"
#include "RoleRequests.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

// One development of the requesting role, answered with its reply.
template <typename Request, typename Reply, typename Change>
Status Develop(GameState& state, const GameRequest& request, int32_t scId, Change change) {
  return AnswerOnRole<Request, Reply>(state, request, scId, "development",
                                      [&state, &change](Role& role, const Request& body, StackChanges& changes) {
                                        return change(role, state.world, body, changes);
                                      });
}

Status StrengthenPiece(GameState& state, const GameRequest& request) {
  return Develop<pb::CSEquipEnhance, pb::SCEquipEnhance>(state, request, pb::SC_EQUIP_ENHANCE, Strengthen);
}

Status RecastPiece(GameState& state, const GameRequest& request) {
  return Develop<pb::CSEquipRecast, pb::SCEquipRecast>(state, request, pb::SC_EQUIP_RECAST, Recast);
}

Status EnchantPiece(GameState& state, const GameRequest& request) {
  return Develop<pb::CSEquipEnchant, pb::SCEquipEnchant>(state, request, pb::SC_EQUIP_ENCHANT, Enchant);
}

Status RefinePiece(GameState& state, const GameRequest& request) {
  return Develop<pb::CSEquipRefine, pb::SCEquipRefine>(state, request, pb::SC_EQUIP_REFINE, Refine);
}

Status OpenPieceHole(GameState& state, const GameRequest& request) {
  return Develop<pb::CSEquipGemHole, pb::SCEquipGemHole>(state, request, pb::SC_EQUIP_GEM_HOLE, OpenHole);
}

Status SetPieceGem(GameState& state, const GameRequest& request) {
  return Develop<pb::CSEquipGemUp, pb::SCEquipGemUp>(state, request, pb::SC_EQUIP_GEM_UP, SetGem);
}

Status TakePieceGem(GameState& state, const GameRequest& request) {
  return Develop<pb::CSEquipGemDown, pb::SCEquipGemDown>(
      state, request, pb::SC_EQUIP_GEM_DOWN,
      [](Role& role, const SampleWorld&, const pb::CSEquipGemDown& body, StackChanges& changes) {
        return TakeGem(role, body, changes);
      });
}

}  // namespace

void AddDevelopHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_EQUIP_ENHANCE, StrengthenPiece);
  registry.Add(pb::CS_EQUIP_RECAST, RecastPiece);
  registry.Add(pb::CS_EQUIP_ENCHANT, EnchantPiece);
  registry.Add(pb::CS_EQUIP_REFINE, RefinePiece);
  registry.Add(pb::CS_EQUIP_GEM_HOLE, OpenPieceHole);
  registry.Add(pb::CS_EQUIP_GEM_UP, SetPieceGem);
  registry.Add(pb::CS_EQUIP_GEM_DOWN, TakePieceGem);
}

}  // namespace sandbox
