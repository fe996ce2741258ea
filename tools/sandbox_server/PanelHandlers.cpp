// The player's panels: placing skills in the three slots and wearing an
// owned title (RolePanels.h), and giving up a running buff (RoleItems.h).

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleItems.h"
#include "RolePanels.h"
#include "RoleRequests.h"
#include "SampleWorld.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Skill.pb.h"
#include "proto/client/Title.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

// Builds a handler from one change function, deducing the request and reply types from its
// signature. The outer lambda copies scId and change, so it can outlive this call; the inner one
// holds state by reference and serves only the request at hand. The stack changes AnswerOnRole
// offers are left unnamed, since no panel change takes them.
template <typename Request, typename Reply>
GameHandler On(int32_t scId, Result<Reply> (*change)(Role&, const GameState&, const Request&)) {
  return [scId, change](GameState& state, const GameRequest& request) {
    return AnswerOnRole<Request, Reply>(
        state, request, scId, "panel",
        [&state, change](Role& role, const Request& body, StackChanges&) { return change(role, state, body); });
  };
}

Result<pb::SCHumanChangeSkill> Place(Role& role, const GameState& state, const pb::CSHumanChangeSkill& body) {
  return PlaceSkill(role.panels, state.world.panels, role.level, body.index(), body.skillid());
}
Result<pb::SCHumanChangeTitle> Wear(Role& role, const GameState&, const pb::CSHumanChangeTitle& body) {
  return WearTitle(role.panels, body.id());
}
// Gets the whole role, where the other two changes get only its panels, because running buffs are
// kept on the role itself.
Result<pb::SCBuffDelete> Drop(Role& role, const GameState&, const pb::CSBuffDelete& body) {
  return DropBuff(role, body.id());
}

}  // namespace

// The compiler checks each function's types but not that they belong to the ids beside them, so a
// new line must pair the ids and the function by hand.
void AddPanelHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_HUMAN_CHANGE_SKILL, On(pb::SC_HUMAN_CHANGE_SKILL, &Place));
  registry.Add(pb::CS_HUMAN_CHANGE_TITLE, On(pb::SC_HUMAN_CHANGE_TITLE, &Wear));
  registry.Add(pb::CS_HUMAN_BUFF_DELETE, On(pb::SC_HUMAN_BUFF_DELETE, &Drop));
}

}  // namespace sandbox
