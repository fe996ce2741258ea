// The player's looks and alchemy (RoleCharacter.h): wearing an owned skin,
// raising a skin a level, and the alchemy point steps and rank advances,
// paid from the role's stacks.

#include <string>
#include <utility>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "PropUpdate.h"
#include "RoleCharacter.h"
#include "RoleRequests.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Skin.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

Result<pb::SCHumanChangeSkin> Wear(Role& role, const GameState&, const pb::CSHumanChangeSkin& body, StackChanges&) {
  return WearSkin(role.character, body.skinid());
}

Result<pb::SCHumanSkinUpgrade> Raise(Role& role, const GameState& state, const pb::CSHumanSkinUpgrade& body,
                                     StackChanges& changes) {
  auto skin = RaiseSkin(role, state.world, body.skinid(), changes);
  if (!skin) return Result<pb::SCHumanSkinUpgrade>::Fail(skin.Error());
  pb::SCHumanSkinUpgrade reply;
  *reply.mutable_skin() = std::move(skin).Value();
  return Result<pb::SCHumanSkinUpgrade>::Ok(std::move(reply));
}

template <typename Request, typename Reply>
GameHandler On(int32_t scId, Result<Reply> (*change)(Role&, const GameState&, const Request&, StackChanges&)) {
  return [scId, change](GameState& state, const GameRequest& request) {
    return AnswerOnRole<Request, Reply>(state, request, scId, "skin",
                                        [&state, change](Role& role, const Request& body, StackChanges& changes) {
                                          return change(role, state, body, changes);
                                        });
  };
}

// One paid alchemy change; the stacks it paid and the new count of steps go
// out before the reply, as the client prices the next step from them when
// the reply arrives.
template <typename Reply>
GameHandler Alchemy(int32_t scId, Result<Reply> (*change)(Role&, const SampleWorld&, StackChanges&)) {
  return [scId, change](GameState& state, const GameRequest& request) {
    struct Stepped {
      Reply reply;
      int32_t count = 0;
    };
    StackChanges changes;
    const auto stepped = ChangeRole<Stepped>(state, request, [&](Role& role) {
      auto reply = change(role, state.world, changes);
      if (!reply) return Result<Stepped>::Fail(reply.Error());
      return Result<Stepped>::Ok({std::move(reply).Value(), role.character.alchemyCount});
    });
    if (!stepped) return Status::Fail(stepped.Error());
    changes.Send(request.connection);
    request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, PropUpdate({{pb::ALCHEMY_NUM, stepped.Value().count}}));
    request.connection.Send(scId, stepped.Value().reply);
    LogDone(request, "alchemy request " + std::to_string(request.csId) + " done");
    return Status::Ok();
  };
}

}  // namespace

void AddCharacterHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_HUMAN_CHANGE_SKIN, On(pb::SC_HUMAN_CHANGE_SKIN, &Wear));
  registry.Add(pb::CS_HUMAN_SKIN_UPGRADE, On(pb::SC_HUMAN_SKIN_UPGRADE, &Raise));
  registry.Add(pb::CS_HUMAN_ALCHEMY, Alchemy<pb::SCHumanAlchemy>(pb::SC_HUMAN_ALCHEMY, RaiseAlchemy));
  registry.Add(pb::CS_HUMAN_ALCHEMY_LEVEL,
               Alchemy<pb::SCHumanAlchemyLevel>(pb::SC_HUMAN_ALCHEMY_LEVEL, AdvanceAlchemy));
}

}  // namespace sandbox
