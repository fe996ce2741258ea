// The adventure stages of the game server: a fight's begin hands out a token
// that must come back with its end report; a won fight gives the stage's
// first-clear reward, or later its fixed drop, and the property updates.

#include <limits>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "platform/SecureRandom.h"
#include "proto/client/Common.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kAdventureKind = 1;
// A run of repeated fights longer than any VIP level grants.
constexpr int32_t kMaxAdventureTimes = 1000;

Status BeginAdventure(GameState& state, const GameRequest& request) {
  pb::CSStageAdventureBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  const AdventureStage* stage = state.world.Stage(begin.stageid());
  if (!stage) return Status::Fail("no adventure stage " + std::to_string(begin.stageid()));
  if (begin.times() < 1 || begin.times() > kMaxAdventureTimes) return Status::Fail("times out of range");
  const auto code = platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max());
  if (!code) return Status::Fail("no fight token: " + code.Error());
  pb::SCStageAdventureBegin reply;
  std::string refusal;
  const int32_t userId = request.connection.userId;
  state.roles.Update(userId, [&](Role& role) {
    const AdventureStage* cleared = state.world.Stage(role.clearedStage);
    const bool unlocked = stage->id == state.world.FirstStage() || stage->id <= role.clearedStage ||
                          (cleared && cleared->nextStage == stage->id);
    if (!unlocked) {
      refusal = "stage " + std::to_string(stage->id) + " is locked";
      return;
    }
    role.fight = PendingFight {stage->id, begin.diff(), begin.times(), code.Value()};
    reply.mutable_adventure()->set_id(role.clearedStage);
    reply.mutable_adventure()->set_diff(begin.diff());
    reply.mutable_adventure()->set_times(begin.times());
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  reply.set_stageid(stage->id);
  reply.set_randomcode(code.Value());
  request.connection.Send(pb::SC_STAGE_ADVENTURE_BEGIN, reply);
  SandboxLog::Write("game", "userId " + std::to_string(userId) + " began adventure stage " + std::to_string(stage->id));
  return Status::Ok();
}

Status EndAdventure(GameState& state, const GameRequest& request) {
  pb::CSStageAdventureEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  pb::SCStageAdventureEnd reply;
  RewardBatch rewards(state.world);
  std::string refusal;
  const int32_t userId = request.connection.userId;
  state.roles.Update(userId, [&](Role& role) {
    // One report per begun fight, with the token the begin handed out.
    if (!role.fight || role.fight->kind != kAdventureKind || role.fight->stageId != end.stageid() ||
        role.fight->randomCode != end.randomcode()) {
      refusal = "no fight begun with that stage and token";
      return;
    }
    const PendingFight fight = *role.fight;
    role.fight.reset();
    const AdventureStage* stage = state.world.Stage(fight.stageId);
    if (end.result() && stage) {
      const bool firstClear = fight.stageId > role.clearedStage;
      rewards.Grant(role, firstClear ? stage->clearbonus : stage->unchangeddrop, reply.mutable_views());
      if (firstClear) role.clearedStage = fight.stageId;
    }
    reply.mutable_adventure()->set_id(role.clearedStage);
    reply.mutable_adventure()->set_diff(static_cast<pb::EAdventureDiff>(fight.diff));
    reply.mutable_adventure()->set_times(fight.times);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  ++state.counters.adventureEnds;
  reply.set_stageid(end.stageid());
  reply.set_result(end.result());
  request.connection.Send(pb::SC_STAGE_ADVENTURE_END, reply);
  rewards.Send(request.connection);
  SandboxLog::Write("game", "userId " + std::to_string(userId) + " ended adventure stage " +
                                std::to_string(end.stageid()) + (end.result() ? ", won" : ", lost"));
  return Status::Ok();
}

}  // namespace

void AddStageHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_ADVENTURE_BEGIN, BeginAdventure);
  registry.Add(pb::CS_STAGE_ADVENTURE_END, EndAdventure);
}

}  // namespace sandbox
