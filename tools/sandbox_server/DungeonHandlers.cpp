// The dungeons of the game server (RoleDungeons.h): a begun fight's
// tickets go out before its reply, a won fight's drop after the end reply.

#include <limits>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleDungeons.h"
#include "RoleRequests.h"
#include "platform/SecureRandom.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// The fight token is drawn before the role is touched, so a failing random source ends the request
// with the role unchanged. BeginDungeon receives it together with the stage id.
Status Begin(GameState& state, const GameRequest& request) {
  pb::CSStageDungeonBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  // The range starts at 1, so a token is never 0 or negative.
  const auto token = platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max());
  if (!token) return Status::Fail("no fight token: " + token.Error());
  StackChanges changes;
  const auto reply = ChangeRole<pb::SCStageDungeonBegin>(state, request, [&](Role& role) {
    return BeginDungeon(role, state.world, begin.stageid(), token.Value(), changes);
  });
  if (!reply) return Status::Fail(reply.Error());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_STAGE_DUNGEON_BEGIN, reply.Value());
  LogDone(request, "began dungeon " + std::to_string(begin.stageid()));
  return Status::Ok();
}

// A lost fight is a valid end too: it passes through the same steps as a won one, and an error is
// returned only when the body does not parse or the role change is refused. EndDungeon gets the
// whole message and fills the batch, which has to live until after the reply is sent.
Status End(GameState& state, const GameRequest& request) {
  pb::CSStageDungeonEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCStageDungeonEnd>(
      state, request, [&](Role& role) { return EndDungeon(role, state.world, end, rewards); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_STAGE_DUNGEON_END, reply.Value());
  rewards.Send(request.connection);
  // Won or lost is taken from the client's message, not from the reply.
  LogDone(request, "ended dungeon " + std::to_string(end.stageid()) + (end.result() ? ", won" : ", lost"));
  return Status::Ok();
}

}  // namespace

// Begin and End share no state in this area besides the GameState handed to both, so what links
// the two requests has to be kept there.
void AddDungeonHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_DUNGEON_BEGIN, Begin);
  registry.Add(pb::CS_STAGE_DUNGEON_END, End);
}

}  // namespace sandbox
