// Treasure scrolls (RoleTreasures.h): a random event's purchase goes out
// before its reply, the rewards of a won report after it.

#include <functional>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleRequests.h"
#include "RoleTreasures.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"
#include "proto/client/Skin.pb.h"
#include "proto/client/Treasure.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

// A request that gives nothing: its reply alone goes out.
template <typename Request, typename Reply>
GameHandler On(int32_t scId, Result<Reply> (*change)(Role&, const SampleWorld&, const Request&)) {
  // Both values are captured by copy because the returned handler is kept in the registry long
  // after On has returned.
  return [scId, change](GameState& state, const GameRequest& request) {
    return AnswerOnRole<Request, Reply>(state, request, scId, "treasure",
                                        [&state, change](Role& role, const Request& body, StackChanges&) {
                                          return change(role, state.world, body);
                                        });
  };
}

// Hunt, Discard and Draw bring the role functions, which take a bare id, into the one signature
// that On accepts.
Result<pb::SCStageTreasureBegin> Hunt(Role& role, const SampleWorld& world, const pb::CSStageTreasureBegin& body) {
  return BeginTreasure(role, world, body.id());
}
// The world is unused but has to stay in the parameter list, or the function would no longer fit
// On's pointer type.
Result<pb::SCStageTreasureDiscard> Discard(Role& role, const SampleWorld&, const pb::CSStageTreasureDiscard& body) {
  return DiscardTreasure(role, body.id());
}
Result<pb::SCStageTreasureRandomBegin> Draw(Role& role, const SampleWorld& world,
                                            const pb::CSStageTreasureRandomBegin& body) {
  return BeginRandomEvent(role, world, body.id());
}

// Ends a treasure fight. It can't go through On, which has no place for a reward batch, so it
// parses, changes the role and sends by itself.
Status EndHunt(GameState& state, const GameRequest& request) {
  pb::CSStageTreasureEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCStageTreasureEnd>(
      state, request, [&](Role& role) { return EndTreasure(role, state.world, end, rewards); });
  // Past this check the reply goes first and the rewards after it; a refused report sends neither.
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_TREASURE_END, reply.Value());
  rewards.Send(request.connection);
  return Status::Ok();
}

// Ends a random event, whose outcome can touch several things at once: item stacks, pets, a skin
// and rewards. EndRandomEvent fills the two collectors by reference and returns the rest in one
// RandomEventEnd.
Status EndDraw(GameState& state, const GameRequest& request) {
  pb::CSStageTreasureRandomEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  StackChanges changes;
  RewardBatch rewards(state.world);
  const auto ended = ChangeRole<RandomEventEnd>(
      state, request, [&](Role& role) { return EndRandomEvent(role, state.world, end, changes, rewards); });
  if (!ended) return Status::Fail(ended.Error());
  // The purchase, the new pets and the skin go out ahead of the reply, so the client already has
  // them when the reply arrives; the rewards come last.
  changes.Send(request.connection);
  // An event that gave no pet sends no pet message, rather than an empty list. The skin below is
  // likewise sent only when there is one.
  if (ended.Value().pets.petinfo_size() > 0) request.connection.Send(pb::SC_PET_ADD, ended.Value().pets);
  if (ended.Value().skin) request.connection.Send(pb::SC_HUMAN_SKIN_UPDATE, *ended.Value().skin);
  request.connection.Send(pb::SC_TREASURE_RANDOM_END, ended.Value().reply);
  rewards.Send(request.connection);
  return Status::Ok();
}

}  // namespace

// On deduces the request and reply types from the function passed to it, but the message ids are
// plain numbers: the compiler won't notice a reply id that doesn't fit its function, so check each
// pair by hand.
void AddTreasureHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_TREASURE_BEGIN, On(pb::SC_TREASURE_BEGIN, &Hunt));
  registry.Add(pb::CS_TREASURE_END, EndHunt);
  registry.Add(pb::CS_TREASURE_DISCARD, On(pb::SC_TREASURE_DISCARD, &Discard));
  registry.Add(pb::CS_TREASURE_RANDOM_BEGIN, On(pb::SC_TREASURE_RANDOM_BEGIN, &Draw));
  registry.Add(pb::CS_TREASURE_RANDOM_END, EndDraw);
}

}  // namespace sandbox
