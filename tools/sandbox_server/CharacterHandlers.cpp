// The player's looks and alchemy: wearing an owned skin, raising a skin a
// level, and the alchemy point steps and rank advances, paid from the
// role's stacks.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
#include "RoleRequests.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Skin.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

void Done(const GameRequest& request, const std::string& what) {
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " " + what);
}

Status ChangeSkin(GameState& state, const GameRequest& request) {
  pb::CSHumanChangeSkin body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  std::optional<Result<pb::SCHumanChangeSkin>> outcome;
  state.roles.Update(request.connection.userId,
                     [&](Role& role) { outcome.emplace(WearSkin(role.character, body.skinid())); });
  if (!outcome) return Status::Fail("no role");
  if (!*outcome) return Status::Fail(outcome->Error());
  request.connection.Send(pb::SC_HUMAN_CHANGE_SKIN, outcome->Value());
  Done(request, "wears skin " + std::to_string(body.skinid()));
  return Status::Ok();
}

Status UpgradeSkin(GameState& state, const GameRequest& request) {
  return AnswerOnRole<pb::CSHumanSkinUpgrade, pb::SCHumanSkinUpgrade>(
      state, request, pb::SC_HUMAN_SKIN_UPGRADE, "skin",
      [&state](Role& role, const pb::CSHumanSkinUpgrade& body, StackChanges& changes) {
        using Reply = Result<pb::SCHumanSkinUpgrade>;
        auto skin = RaiseSkin(role, state.world, body.skinid(), changes);
        if (!skin) return Reply::Fail(skin.Error());
        pb::SCHumanSkinUpgrade reply;
        *reply.mutable_skin() = std::move(skin).Value();
        return Reply::Ok(std::move(reply));
      });
}

// Runs one paid alchemy change on the role; the stacks it paid and the new
// count of steps go out before the reply, as the client prices the next
// step from them when the reply arrives.
template <typename Reply>
Status Alchemy(GameState& state, const GameRequest& request, int32_t scId,
               Result<Reply> (*change)(Role&, const SampleWorld&, StackChanges&)) {
  StackChanges changes;
  std::optional<Result<Reply>> outcome;
  int32_t count = 0;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    outcome.emplace(change(role, state.world, changes));
    count = role.character.alchemyCount;
  });
  if (!outcome) return Status::Fail("no role");
  if (!*outcome) return Status::Fail(outcome->Error());
  changes.Send(request.connection);
  pb::SCHumanPropLongUpdate props;
  pb::HumanPropLongPB* prop = props.add_props();
  prop->set_type(pb::ALCHEMY_NUM);
  prop->set_value(count);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, props);
  request.connection.Send(scId, outcome->Value());
  Done(request, "alchemy request " + std::to_string(request.csId) + " done");
  return Status::Ok();
}

Status AlchemyPoint(GameState& state, const GameRequest& request) {
  return Alchemy<pb::SCHumanAlchemy>(state, request, pb::SC_HUMAN_ALCHEMY, RaiseAlchemy);
}

Status AlchemyLevel(GameState& state, const GameRequest& request) {
  return Alchemy<pb::SCHumanAlchemyLevel>(state, request, pb::SC_HUMAN_ALCHEMY_LEVEL, AdvanceAlchemy);
}

}  // namespace

void AddCharacterHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_HUMAN_CHANGE_SKIN, ChangeSkin);
  registry.Add(pb::CS_HUMAN_SKIN_UPGRADE, UpgradeSkin);
  registry.Add(pb::CS_HUMAN_ALCHEMY, AlchemyPoint);
  registry.Add(pb::CS_HUMAN_ALCHEMY_LEVEL, AlchemyLevel);
}

}  // namespace sandbox
