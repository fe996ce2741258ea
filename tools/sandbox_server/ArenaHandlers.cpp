// The arena, the leaderboards and other players' details on the local game
// server (RoleArena.h): every role climbs its own ladder among the local
// world's fixed rivals. The counters of challenges used and bought and of
// the worship go out as the player's properties before the reply.

#include <optional>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleArena.h"
#include "RoleRequests.h"
#include "SampleWorld.h"
#include "SandboxOptions.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Rank.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

// A request that only reads the arena: its reply alone goes out.
template <typename Reply>
Status AnswerArena(GameState& state, const GameRequest& request, int32_t scId,
                   Reply (*read)(Role&, const SampleWorld&, int64_t)) {
  // The read function cannot refuse, so its result is wrapped in Ok, and a failure seen below
  // comes from ChangeRole itself. The clock is read inside the callback, so the reply is built for
  // the moment the role is at hand.
  const auto reply = ChangeRole<Reply>(
      state, request, [&](Role& role) { return Result<Reply>::Ok(read(role, state.world, state.options.Now())); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(scId, reply.Value());
  return Status::Ok();
}

// The reply type is named so that the template can match the plain function pointer; ArenaRanks
// and ArenaChallengers must keep exactly the signature AnswerArena takes.
Status ArenaRank(GameState& state, const GameRequest& request) {
  return AnswerArena<pb::SCArenaRank>(state, request, pb::SC_ARENA_RANK, ArenaRanks);
}

Status ArenaList(GameState& state, const GameRequest& request) {
  return AnswerArena<pb::SCArenaList>(state, request, pb::SC_ARENA_LIST, ArenaChallengers);
}

Status ArenaHumanDetail(GameState& state, const GameRequest& request) {
  pb::CSArenaHumanDetail ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  // ArenaDetail returns a Result of its own, so unlike the two plain reads above it can refuse the
  // id asked for, and that refusal becomes this handler's failure.
  const auto reply = ChangeRole<pb::SCArenaHumanDetail>(
      state, request, [&](Role& role) { return ArenaDetail(role, state.world, ask.id(), state.options.Now()); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_ARENA_HUMAN_DETAIL, reply.Value());
  return Status::Ok();
}

Status ArenaFightBegin(GameState& state, const GameRequest& request) {
  pb::CSArenaFightBegin ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  // BeginArenaFight has no failure path here: whatever it decides travels inside the start's
  // reply, and the client gets an SC_ARENA_FIGHT_BEGIN whenever ChangeRole succeeds.
  const auto start = ChangeRole<ArenaFightStart>(state, request, [&](Role& role) {
    return Result<ArenaFightStart>::Ok(BeginArenaFight(role, state.world, ask, state.options.Now()));
  });
  if (!start) return Status::Fail(start.Error());
  // The counter update is optional: when the start carries none, the reply goes out alone.
  if (start.Value().used) request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, *start.Value().used);
  request.connection.Send(pb::SC_ARENA_FIGHT_BEGIN, start.Value().reply);
  return Status::Ok();
}

Status ArenaFightEnd(GameState& state, const GameRequest& request) {
  pb::CSArenaFightEnd report;
  if (!request.Parse(report)) return Status::Fail("body does not parse");
  // The whole report goes to EndArenaFight, which may refuse it; then neither the reply is sent
  // nor the log line written.
  const auto reply = ChangeRole<pb::SCArenaFightEnd>(
      state, request, [&](Role& role) { return EndArenaFight(role, state.world, report, state.options.Now()); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_ARENA_FIGHT_END, reply.Value());
  LogDone(request, "arena rank now " + std::to_string(reply.Value().myrank()));
  return Status::Ok();
}

Status ArenaBuyNum(GameState& state, const GameRequest& request) {
  // Filled by reference inside the callback and sent only after it succeeded, so a refused
  // purchase tells the client of no stack change.
  StackChanges changes;
  const auto bought = ChangeRole<pb::SCHumanPropLongUpdate>(
      state, request, [&](Role& role) { return BuyArenaChallenge(role, state.options.Now(), changes); });
  if (!bought) return Status::Fail(bought.Error());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, bought.Value());
  // The reply has no content of its own; the stacks and the property update sent just before carry
  // the result.
  request.connection.Send(pb::SC_ARENA_BUY_NUM, pb::SCArenaBuyNum());
  return Status::Ok();
}

Status Worship(GameState& state, const GameRequest& request) {
  pb::CSArenaWorship ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  // Lives outside the callback because WorshipKing only collects into it. Sending waits until the
  // change has succeeded, and a failure returns without sending what was collected.
  RewardBatch rewards(state.world);
  const auto worship = ChangeRole<ArenaWorship>(state, request, [&](Role& role) {
    return WorshipKing(role, state.world, ask.id(), state.options.Now(), rewards);
  });
  if (!worship) return Status::Fail(worship.Error());
  // Rewards go first, then the worship counter, then the reply, so the client already holds the
  // new values when the reply arrives.
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, worship.Value().worshipped);
  request.connection.Send(pb::SC_ARENA_WORSHIP, worship.Value().reply);
  return Status::Ok();
}

Status RankHuman(GameState& state, const GameRequest& request) {
  pb::CSRankHuman ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  // Boards 0, 1 and 2 exist; type 3 fails with "no leaderboard 3". The check comes before the role
  // is touched, and it guarantees that the narrowing cast below keeps the value.
  if (ask.type() < 0 || ask.type() > 2) return Status::Fail("no leaderboard " + std::to_string(ask.type()));
  const auto reply = ChangeRole<pb::SCRankHuman>(state, request, [&](Role& role) {
    return Result<pb::SCRankHuman>::Ok(Leaderboard(role, state.world, static_cast<int32_t>(ask.type())));
  });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_HUMAN_RANK_HUMAN, reply.Value());
  return Status::Ok();
}

// A player unknown is answered with the failure message the detail view
// waits for, not with a refusal.
Status OfflineDetail(GameState& state, const GameRequest& request) {
  pb::CSHumanOfflineDetail ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  using Shown = std::optional<pb::OfflineHumanMirror>;
  // Two layers of absence: a failed Result means the role could not be worked on and refuses the
  // request, while an empty optional inside a good Result means that Mirror found no such player.
  const auto mirror = ChangeRole<Shown>(
      state, request, [&](Role& role) { return Result<Shown>::Ok(Mirror(role, state.world, ask.id())); });
  if (!mirror) return Status::Fail(mirror.Error());
  if (!mirror.Value()) {
    // Returns Ok although the lookup found nobody, since the client has been given its answer.
    request.connection.Send(pb::SC_HUMAN_OFFLINE_DETAIL_FAIL, pb::SCHumanOfflineDetailFail());
    return Status::Ok();
  }
  pb::SCHumanOfflineDetail reply;
  *reply.mutable_offlinehumanmirror() = *mirror.Value();
  request.connection.Send(pb::SC_HUMAN_OFFLINE_DETAIL, reply);
  return Status::Ok();
}

}  // namespace

// Binds each request id to its handler. The handlers sit in the unnamed namespace, so this
// function is their only way out of the file, and a new one has no effect until it is added here.
void AddArenaHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_ARENA_RANK, ArenaRank);
  registry.Add(pb::CS_ARENA_LIST, ArenaList);
  registry.Add(pb::CS_ARENA_HUMAN_DETAIL, ArenaHumanDetail);
  registry.Add(pb::CS_ARENA_FIGHT_BEGIN, ArenaFightBegin);
  registry.Add(pb::CS_ARENA_FIGHT_END, ArenaFightEnd);
  registry.Add(pb::CS_ARENA_BUY_NUM, ArenaBuyNum);
  registry.Add(pb::CS_ARENA_WORSHIP, Worship);
  registry.Add(pb::CS_HUMAN_RANK_HUMAN, RankHuman);
  registry.Add(pb::CS_HUMAN_OFFLINE_DETAIL, OfflineDetail);
}

}  // namespace sandbox
