// Growth of the pieces and of the player (RoleGrowth.h): artifact stars,
// and the deify unlock, allocation and reset, each paid from the role's own
// stacks.

#include <string>
#include <utility>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "PropUpdate.h"
#include "RoleGrowth.h"
#include "RoleRequests.h"
#include "SampleWorld.h"
#include "proto/client/Deify.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

template <typename Request, typename Reply>
GameHandler On(int32_t scId, Result<Reply> (*change)(Role&, const GrowthFacts&, const Request&, StackChanges&)) {
  return [scId, change](GameState& state, const GameRequest& request) {
    return AnswerOnRole<Request, Reply>(state, request, scId, "growth",
                                        [&state, change](Role& role, const Request& body, StackChanges& changes) {
                                          return change(role, state.world.growth, body, changes);
                                        });
  };
}

// A deify change: the stacks it paid, then the points and level the client
// keeps as properties, then the reply, whose event redraws from them.
template <typename Request, typename Reply>
GameHandler OnDeify(int32_t scId, Result<Reply> (*change)(Role&, const GrowthFacts&, const Request&, StackChanges&)) {
  return [scId, change](GameState& state, const GameRequest& request) {
    Request body;
    if (!request.Parse(body)) return Status::Fail("body does not parse");
    struct Deified {
      Reply reply;
      RoleDeify after;
    };
    StackChanges changes;
    const auto deified = ChangeRole<Deified>(state, request, [&](Role& role) {
      auto reply = change(role, state.world.growth, body, changes);
      if (!reply) return Result<Deified>::Fail(reply.Error());
      return Result<Deified>::Ok({std::move(reply).Value(), role.deify});
    });
    if (!deified) return Status::Fail(deified.Error());
    changes.Send(request.connection);
    const RoleDeify& after = deified.Value().after;
    request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE,
                            PropUpdate({{pb::DEIFY, after.points}, {pb::DEIFY_LEVEL, after.level}}));
    request.connection.Send(scId, deified.Value().reply);
    LogDone(request, "deify request " + std::to_string(request.csId) + " done");
    return Status::Ok();
  };
}

Result<pb::SCDeifyOpen> Open(Role& role, const GrowthFacts& growth, const pb::CSDeifyOpen&, StackChanges& changes) {
  return OpenDeify(role, growth, changes);
}
Result<pb::SCDeifyAttrChange> Allot(Role& role, const GrowthFacts& growth, const pb::CSDeifyAttrChange& body,
                                    StackChanges&) {
  return ChangeDeify(role, growth, body);
}
Result<pb::SCDeifyAttrReset> Reset(Role& role, const GrowthFacts& growth, const pb::CSDeifyAttrReset&,
                                   StackChanges& changes) {
  return ResetDeify(role, growth, changes);
}

}  // namespace

void AddGrowthHandlers(GameHandlerRegistry& registry) {
  // Strengthening (CS 402) of every kind of piece is the development area's,
  // which hands medals and wings to EnhanceMedalOrWing.
  registry.Add(pb::CS_EQUIP_UPGRADE_STAR, On(pb::SC_EQUIP_UPGRADE_STAR, &UpStar));
  registry.Add(pb::CS_EQUIP_REFINE_STAR, On(pb::SC_EQUIP_REFINE_STAR, &ResetStar));
  registry.Add(pb::CS_DEIFY_OPEN, OnDeify(pb::SC_DEIFY_OPEN, &Open));
  registry.Add(pb::CS_DEIFY_ATTR_CHANGE, OnDeify(pb::SC_DEIFY_ATTR_CHANGE, &Allot));
  registry.Add(pb::CS_DEIFY_ATTR_RESET, OnDeify(pb::SC_DEIFY_ATTR_RESET, &Reset));
}

}  // namespace sandbox
