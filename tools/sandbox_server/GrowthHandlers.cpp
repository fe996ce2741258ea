// Growth of the pieces and of the player: medal and wing levels, artifact
// stars, and the deify unlock, allocation and reset, each paid from the
// role's own stacks.

#include <functional>
#include <optional>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
#include "RoleGrowth.h"
#include "RoleRequests.h"
#include "SampleWorld.h"
#include "StackChanges.h"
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
Status Answer(GameState& state, const GameRequest& request, int32_t scId,
              Result<Reply> (*change)(Role&, const GrowthFacts&, const Request&, StackChanges&)) {
  return AnswerOnRole<Request, Reply>(state, request, scId, "growth",
                                      [&](Role& role, const Request& body, StackChanges& changes) {
                                        return change(role, state.world.growth, body, changes);
                                      });
}

// A deify change: the stacks it paid, then the points and level the client
// keeps as properties, then the reply, whose event redraws from them.
template <typename Request, typename Reply>
Status AnswerDeify(GameState& state, const GameRequest& request, int32_t scId,
                   const std::function<Result<Reply>(Role&, const Request&, StackChanges&)>& change) {
  Request body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  StackChanges changes;
  std::optional<Result<Reply>> outcome;
  RoleDeify after;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    outcome.emplace(change(role, body, changes));
    after = role.deify;
  });
  if (!outcome) return Status::Fail("no role");
  if (!*outcome) return Status::Fail(outcome->Error());
  changes.Send(request.connection);
  pb::SCHumanPropLongUpdate props;
  for (const auto& [type, value] : {std::pair{pb::DEIFY, after.points}, std::pair{pb::DEIFY_LEVEL, after.level}}) {
    pb::HumanPropLongPB* prop = props.add_props();
    prop->set_type(type);
    prop->set_value(value);
  }
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, props);
  request.connection.Send(scId, outcome->Value());
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " deify request " +
                                std::to_string(request.csId) + " done");
  return Status::Ok();
}

Status StarUp(GameState& state, const GameRequest& request) {
  return Answer<pb::CSEquipUpgradeStar, pb::SCEquipUpgradeStar>(state, request, pb::SC_EQUIP_UPGRADE_STAR, UpStar);
}

Status StarReset(GameState& state, const GameRequest& request) {
  return Answer<pb::CSEquipRefineStar, pb::SCEquipRefineStar>(state, request, pb::SC_EQUIP_REFINE_STAR, ResetStar);
}

Status DeifyUnlock(GameState& state, const GameRequest& request) {
  return AnswerDeify<pb::CSDeifyOpen, pb::SCDeifyOpen>(
      state, request, pb::SC_DEIFY_OPEN,
      [&state](Role& role, const pb::CSDeifyOpen&, StackChanges& changes) {
        return OpenDeify(role, state.world.growth, changes);
      });
}

Status DeifyChange(GameState& state, const GameRequest& request) {
  return AnswerDeify<pb::CSDeifyAttrChange, pb::SCDeifyAttrChange>(
      state, request, pb::SC_DEIFY_ATTR_CHANGE,
      [&state](Role& role, const pb::CSDeifyAttrChange& body, StackChanges&) {
        return ChangeDeify(role, state.world.growth, body);
      });
}

Status DeifyReset(GameState& state, const GameRequest& request) {
  return AnswerDeify<pb::CSDeifyAttrReset, pb::SCDeifyAttrReset>(
      state, request, pb::SC_DEIFY_ATTR_RESET,
      [&state](Role& role, const pb::CSDeifyAttrReset&, StackChanges& changes) {
        return ResetDeify(role, state.world.growth, changes);
      });
}

}  // namespace

void AddGrowthHandlers(GameHandlerRegistry& registry) {
  // Strengthening (CS 402) of every kind of piece is the development area's,
  // which hands medals and wings to EnhanceMedalOrWing.
  registry.Add(pb::CS_EQUIP_UPGRADE_STAR, StarUp);
  registry.Add(pb::CS_EQUIP_REFINE_STAR, StarReset);
  registry.Add(pb::CS_DEIFY_OPEN, DeifyUnlock);
  registry.Add(pb::CS_DEIFY_ATTR_CHANGE, DeifyChange);
  registry.Add(pb::CS_DEIFY_ATTR_RESET, DeifyReset);
}

}  // namespace sandbox
