// The equipment development area of the game server (RoleDevelop.h):
// strengthening, recasting, enchanting, refining, opening gem holes and
// setting or taking out gems, each on the role's own pieces and stacks; the
// spent and returned stacks go out before the reply.

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleDevelop.h"
#include "RoleRequests.h"
#include "SampleWorld.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

template <typename Request, typename Reply>
GameHandler On(int32_t scId, Result<Reply> (*change)(Role&, const SampleWorld&, const Request&, StackChanges&)) {
  return [scId, change](GameState& state, const GameRequest& request) {
    return AnswerOnRole<Request, Reply>(state, request, scId, "development",
                                        [&state, change](Role& role, const Request& body, StackChanges& changes) {
                                          return change(role, state.world, body, changes);
                                        });
  };
}

Result<pb::SCEquipGemDown> TakeOut(Role& role, const SampleWorld&, const pb::CSEquipGemDown& body,
                                   StackChanges& changes) {
  return TakeGem(role, body, changes);
}

}  // namespace

void AddDevelopHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_EQUIP_ENHANCE, On(pb::SC_EQUIP_ENHANCE, &Strengthen));
  registry.Add(pb::CS_EQUIP_RECAST, On(pb::SC_EQUIP_RECAST, &Recast));
  registry.Add(pb::CS_EQUIP_ENCHANT, On(pb::SC_EQUIP_ENCHANT, &Enchant));
  registry.Add(pb::CS_EQUIP_REFINE, On(pb::SC_EQUIP_REFINE, &Refine));
  registry.Add(pb::CS_EQUIP_GEM_HOLE, On(pb::SC_EQUIP_GEM_HOLE, &OpenHole));
  registry.Add(pb::CS_EQUIP_GEM_UP, On(pb::SC_EQUIP_GEM_UP, &SetGem));
  registry.Add(pb::CS_EQUIP_GEM_DOWN, On(pb::SC_EQUIP_GEM_DOWN, &TakeOut));
}

}  // namespace sandbox
