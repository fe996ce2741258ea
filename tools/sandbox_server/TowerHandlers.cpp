// The abyss tower of the game server (RoleAbyss.h): the gold a revive or a
// reset paid goes out before the reply; a layer's or a sweep's rewards after
// it.

#include <limits>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleAbyss.h"
#include "RoleRequests.h"
#include "SandboxOptions.h"
#include "platform/SecureRandom.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// Starts a tower layer under a fresh random fight token, which is handed to BeginAbyss together
// with the layer's id.
Status Begin(GameState& state, const GameRequest& request) {
  pb::CSStageAbyssBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  // Drawn before the role is touched, so a failing random source leaves the role unchanged. The
  // range starts at 1, which keeps 0 from ever being a token.
  const auto token = platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max());
  if (!token) return Status::Fail("no fight token: " + token.Error());
  const auto reply = ChangeRole<pb::SCStageAbyssBegin>(
      state, request, [&](Role& role) { return BeginAbyss(role, state.world, begin.stageid(), token.Value()); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_STAGE_ABYSS_BEGIN, reply.Value());
  LogDone(request, "began tower layer " + std::to_string(begin.stageid()));
  return Status::Ok();
}

// Closes a layer's fight. The whole message goes to EndAbyss, which decides what the report is
// worth and puts any gains into rewards.
Status End(GameState& state, const GameRequest& request) {
  pb::CSStageAbyssEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCStageAbyssEnd>(
      state, request, [&](Role& role) { return EndAbyss(role, state.world, end, rewards); });
  // The batch is sent only past this point, so a refused report gives the client neither a reply
  // from here nor rewards.
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_STAGE_ABYSS_END, reply.Value());
  rewards.Send(request.connection);
  // Won or lost is logged as the client reported it, not as read from the reply.
  LogDone(request, "ended tower layer " + std::to_string(end.stageid()) + (end.result() ? ", won" : ", lost"));
  return Status::Ok();
}

// Needs no reward batch, so the shared AnswerOnRole does the work: this function supplies the
// message types, the reply's id, the log area and the change itself.
Status Revive(GameState& state, const GameRequest& request) {
  return AnswerOnRole<pb::CSStageAbyssRevive, pb::SCStageAbyssRevive>(
      state, request, pb::SC_STAGE_ABYSS_REVIVE, "tower",
      [&state](Role& role, const pb::CSStageAbyssRevive&, StackChanges& changes) {
        // The request's content is not used. Whatever the revive costs is recorded in changes, the
        // collector that AnswerOnRole passes in.
        return ReviveAbyss(role, state.world, changes);
      });
}

// Sweeps the tower. The request body is not parsed, since the role's own state determines how far
// the sweep goes.
Status Sweep(GameState& state, const GameRequest& request) {
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCStageAbyssSweep>(
      state, request, [&](Role& role) { return SweepAbyss(role, state.world, rewards); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_STAGE_ABYSS_SWEEP, reply.Value());
  rewards.Send(request.connection);
  // The layer comes from the reply because the request names none.
  LogDone(request, "swept the tower to layer " + std::to_string(reply.Value().abyss().id()));
  return Status::Ok();
}

// Takes the same route as Revive, but also passes the server's time, which ResetAbyss needs
// besides the role and the tables.
Status Reset(GameState& state, const GameRequest& request) {
  return AnswerOnRole<pb::CSStageAbyssReset, pb::SCStageAbyssReset>(
      state, request, pb::SC_STAGE_ABYSS_RESET, "tower",
      [&state](Role& role, const pb::CSStageAbyssReset&, StackChanges& changes) {
        return ResetAbyss(role, state.world, state.options.Now(), changes);
      });
}

}  // namespace

// Pairs each request id with its handler. Begin, End and Sweep send their own replies, while
// Revive and Reset name a reply id for AnswerOnRole, so a new message needs its ids matched in
// both places.
void AddTowerHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_ABYSS_BEGIN, Begin);
  registry.Add(pb::CS_STAGE_ABYSS_END, End);
  registry.Add(pb::CS_STAGE_ABYSS_REVIVE, Revive);
  registry.Add(pb::CS_STAGE_ABYSS_SWEEP, Sweep);
  registry.Add(pb::CS_STAGE_ABYSS_RESET, Reset);
}

}  // namespace sandbox
