// The world boss of the game server (RoleWorldBoss.h): the gold a cooldown
// or a revive paid goes out before the reply; the end push after the turn
// in which the boss falls or the period has run out.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleRequests.h"
#include "RoleWorldBoss.h"
#include "SandboxOptions.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

// The request body is not read. WorldBossPanel gives a plain reply, wrapped in Ok here, so only
// ChangeRole itself can make this fail.
Status Panel(GameState& state, const GameRequest& request) {
  const auto reply = ChangeRole<pb::SCWorldBossPanel>(state, request, [&](Role& role) {
    return Result<pb::SCWorldBossPanel>::Ok(WorldBossPanel(role, state.world, state.options.Now()));
  });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_WORLD_BOSS_PANEL, reply.Value());
  return Status::Ok();
}

// The stack changes are filled while the role is changed and sent afterwards. On a refusal the
// function returns before that Send, and the client hears of no change.
Status CleanCd(GameState& state, const GameRequest& request) {
  StackChanges changes;
  const auto reply = ChangeRole<pb::SCWorldBossCleanCd>(
      state, request, [&](Role& role) { return CleanWorldBossCd(role, state.world, state.options.Now(), changes); });
  if (!reply) return Status::Fail(reply.Error());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_WORLD_BOSS_CLEAN_CD, reply.Value());
  return Status::Ok();
}

// Needs no field of the request: the fight is opened from the role, the world and the current
// time.
Status FightPanel(GameState& state, const GameRequest& request) {
  const auto reply = ChangeRole<pb::SCWorldBossFightPanel>(
      state, request, [&](Role& role) { return OpenWorldBossFight(role, state.world, state.options.Now()); });
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(pb::SC_WORLD_BOSS_FIGHT_PANEL, reply.Value());
  LogDone(request, "began a world boss fight");
  return Status::Ok();
}

// FightWorldBoss gets the turn and the time but not the world, so what a turn needs of the world
// must already be in the role.
Status Fight(GameState& state, const GameRequest& request) {
  pb::CSWorldBossFight turn;
  if (!request.Parse(turn)) return Status::Fail("body does not parse");
  const auto answered = ChangeRole<WorldBossTurn>(
      state, request, [&](Role& role) { return FightWorldBoss(role, turn, state.options.Now()); });
  if (!answered) return Status::Fail(answered.Error());
  request.connection.Send(pb::SC_WORLD_BOSS_FIGHT, answered.Value().reply);
  // An end is present both when the boss falls and when the period is over; bosskilled tells the
  // two apart and here picks only the log text. The client gets the same kind of push either way,
  // and a turn without an end sends its reply alone.
  if (const auto& end = answered.Value().end) {
    request.connection.Send(pb::SC_WORLD_BOSS_END, *end);
    LogDone(request, end->bosskilled() ? "killed the world boss" : "saw the world boss period end");
  }
  return Status::Ok();
}

// ReviveWorldBoss returns a bare reply, unlike CleanWorldBossCd, so it is wrapped in Ok and has no
// refusal of its own. What it puts in changes is sent before the reply.
Status Revive(GameState& state, const GameRequest& request) {
  StackChanges changes;
  const auto reply = ChangeRole<pb::SCWorldBossRevive>(state, request, [&](Role& role) {
    return Result<pb::SCWorldBossRevive>::Ok(ReviveWorldBoss(role, state.world, state.options.Now(), changes));
  });
  if (!reply) return Status::Fail(reply.Error());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_WORLD_BOSS_REVIVE, reply.Value());
  return Status::Ok();
}

}  // namespace

// The handlers sit in an unnamed namespace, so Panel here does not clash with the Panel of the
// wild bosses; this function is their one way out of the file.
void AddWorldBossHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_WORLD_BOSS_PANEL, Panel);
  registry.Add(pb::CS_WORLD_BOSS_CLEAN_CD, CleanCd);
  registry.Add(pb::CS_WORLD_BOSS_FIGHT_PANEL, FightPanel);
  registry.Add(pb::CS_WORLD_BOSS_FIGHT, Fight);
  registry.Add(pb::CS_WORLD_BOSS_REVIVE, Revive);
}

}  // namespace sandbox
