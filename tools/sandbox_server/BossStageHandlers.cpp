// The demon bosses and the spread bosses of the game server
// (RoleBossStages.h): a begun fight's tickets go out before its reply, a
// won fight's drop after the end reply.

#include <limits>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBossStages.h"
#include "RoleRequests.h"
#include "SampleWorld.h"
#include "platform/SecureRandom.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

// The range starts at 1, so a token is never 0 or negative. The draw can fail, which is why the
// result is checked before use.
platform::Result<int64_t> FightToken() { return platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max()); }

// A fight begins under a fresh token, which the end report must bring back.
template <typename Request, typename Reply>
Status Begin(GameState& state, const GameRequest& request, int32_t scId, std::string_view boss,
             Result<Reply> (*begin)(Role&, const SampleWorld&, int32_t, int64_t, StackChanges&),
             int32_t (Request::*fightId)() const) {
  Request body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  // Drawn before the role is touched, so a failed random source refuses the request with no fight
  // begun and no ticket spent.
  const auto token = FightToken();
  if (!token) return Status::Fail("no fight token: " + token.Error());
  StackChanges changes;
  const auto reply = ChangeRole<Reply>(state, request, [&](Role& role) {
    // The fight id is read through a member pointer because the two requests name it differently:
    // stageid for the demon boss, id for the spread boss.
    return begin(role, state.world, (body.*fightId)(), token.Value(), changes);
  });
  if (!reply) return Status::Fail(reply.Error());
  // Only a fight that really began gets this far; a refusal returns above, leaving the collected
  // stack changes unsent.
  changes.Send(request.connection);
  request.connection.Send(scId, reply.Value());
  LogDone(request, "began " + std::string(boss) + " " + std::to_string((body.*fightId)()));
  return Status::Ok();
}

template <typename Request, typename Reply>
Status End(GameState& state, const GameRequest& request, int32_t scId,
           Result<Reply> (*end)(Role&, const SampleWorld&, const Request&, RewardBatch&)) {
  // The report is handed over whole, so the end function reads the fight's token and outcome from
  // it itself; nothing is checked here beyond parsing.
  Request report;
  if (!request.Parse(report)) return Status::Fail("body does not parse");
  // Collects the drop while the role is changed. If the end function refuses the report, the batch
  // goes out of scope unsent.
  RewardBatch rewards(state.world);
  const auto reply =
      ChangeRole<Reply>(state, request, [&](Role& role) { return end(role, state.world, report, rewards); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(scId, reply.Value());
  rewards.Send(request.connection);
  return Status::Ok();
}

}  // namespace

// Registers a begin and an end handler for both kinds of boss. The lambdas capture nothing; they
// only fix the template's message types, reply id and role function, so a further kind of boss
// needs just another such pair.
void AddBossStageHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_DEMON_BEGIN, [](GameState& state, const GameRequest& request) {
    return Begin<pb::CSStageDemonBegin, pb::SCStageDemonBegin>(state, request, pb::SC_STAGE_DEMON_BEGIN,
                                                                "demon boss", BeginDemon,
                                                                &pb::CSStageDemonBegin::stageid);
  });
  registry.Add(pb::CS_STAGE_DEMON_END, [](GameState& state, const GameRequest& request) {
    return End<pb::CSStageDemonEnd, pb::SCStageDemonEnd>(state, request, pb::SC_STAGE_DEMON_END, EndDemon);
  });
  registry.Add(pb::CS_STAGE_SPREAD_BEGIN, [](GameState& state, const GameRequest& request) {
    return Begin<pb::CSStageSpreadBegin, pb::SCStageSpreadBegin>(state, request, pb::SC_STAGE_SPREAD_BEGIN,
                                                                  "spread boss", BeginSpread,
                                                                  &pb::CSStageSpreadBegin::id);
  });
  registry.Add(pb::CS_STAGE_SPREAD_END, [](GameState& state, const GameRequest& request) {
    return End<pb::CSStageSpreadEnd, pb::SCStageSpreadEnd>(state, request, pb::SC_STAGE_SPREAD_END, EndSpread);
  });
}

}  // namespace sandbox
