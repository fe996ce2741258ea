// The demon bosses and the spread bosses of the game server: a fight costs
// the boss row's tickets when it begins and one of the day's fights (demon
// constant 11, spread constant 14); a won fight gives the row's drop. A
// spread boss is fought once: its report, won or lost, takes it away.

#include <limits>
#include <string>

#include "BossSteps.h"
#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "platform/SecureRandom.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kDemonKind = 9;
constexpr int32_t kSpreadKind = 10;
constexpr int32_t kDemonConstant = 11;
constexpr int32_t kSpreadConstant = 14;
constexpr int32_t kDefaultLimit = 10;

// Why the role may not fight the row now, or empty.
std::string FightRefusal(const GameState& state, const Role& role, const PlayStage& row, int32_t used,
                         int32_t limitConstant) {
  if (used >= BossSteps::ConstantOr(state, limitConstant, kDefaultLimit)) return "no fight left today";
  if (row.cost.size() < 2) return "the boss has no ticket";
  if (Held(role, row.cost[0]) < row.cost[1]) return "not enough tickets";
  return "";
}

// Takes the tickets and one of the day's fights, and keeps the pending fight.
void TakeFight(Role& role, const PlayStage& row, int32_t fightId, int64_t code, int32_t& used, StackChanges& changes) {
  changes.Add(role, row.cost[0], -row.cost[1]);
  ++used;
  role.fight = PendingFight {fightId, 0, 1, code, row.type};
}

bool Reported(const Role& role, int32_t kind, int32_t fightId, int64_t code) {
  return role.fight && role.fight->kind == kind && role.fight->stageId == fightId && role.fight->randomCode == code;
}

platform::Result<int64_t> FightToken() { return platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max()); }

Status BeginDemon(GameState& state, const GameRequest& request) {
  pb::CSStageDemonBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  const PlayStage* row = state.world.plays.Stage(begin.stageid());
  if (!row || row->type != kDemonKind) return Status::Fail("no demon boss " + std::to_string(begin.stageid()));
  const auto code = FightToken();
  if (!code) return Status::Fail("no fight token: " + code.Error());
  StackChanges changes;
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    refusal = FightRefusal(state, role, *row, role.trials.demonUsed, kDemonConstant);
    if (refusal.empty()) TakeFight(role, *row, row->id, code.Value(), role.trials.demonUsed, changes);
  });
  if (!refusal.empty()) return Status::Fail("demon boss " + std::to_string(row->id) + ": " + refusal);
  pb::SCStageDemonBegin reply;
  reply.set_stageid(row->id);
  reply.set_randomcode(code.Value());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_STAGE_DEMON_BEGIN, reply);
  SandboxLog::Write("game", BossSteps::UserText(request) + " began demon boss " + std::to_string(row->id));
  return Status::Ok();
}

Status EndDemon(GameState& state, const GameRequest& request) {
  pb::CSStageDemonEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  const PlayStage* row = state.world.plays.Stage(end.stageid());
  pb::SCStageDemonEnd reply;
  RewardBatch rewards(state.world);
  bool begun = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    begun = row && Reported(role, kDemonKind, end.stageid(), end.randomcode());
    if (!begun) return;
    role.fight.reset();
    if (end.result()) rewards.Grant(role, row->unchangeddrop, reply.mutable_views());
    reply.mutable_dungeon()->set_type(static_cast<pb::EStageType>(kDemonKind));
    reply.mutable_dungeon()->set_num(role.trials.demonUsed);
  });
  if (!begun) return Status::Fail("no demon fight begun with that stage and token");
  reply.set_stageid(end.stageid());
  reply.set_result(end.result());
  request.connection.Send(pb::SC_STAGE_DEMON_END, reply);
  rewards.Send(request.connection);
  return Status::Ok();
}

Status BeginSpread(GameState& state, const GameRequest& request) {
  pb::CSStageSpreadBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  const auto code = FightToken();
  if (!code) return Status::Fail("no fight token: " + code.Error());
  StackChanges changes;
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto boss = role.trials.spreadBosses.find(begin.id());
    const PlayStage* row = boss == role.trials.spreadBosses.end() ? nullptr : state.world.plays.Stage(boss->second.stageId);
    if (!row) {
      refusal = "no such spread boss";
      return;
    }
    refusal = FightRefusal(state, role, *row, role.trials.spreadUsed, kSpreadConstant);
    if (refusal.empty()) TakeFight(role, *row, begin.id(), code.Value(), role.trials.spreadUsed, changes);
  });
  if (!refusal.empty()) return Status::Fail("spread boss " + std::to_string(begin.id()) + ": " + refusal);
  pb::SCStageSpreadBegin reply;
  reply.set_id(begin.id());
  reply.set_randomcode(code.Value());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_STAGE_SPREAD_BEGIN, reply);
  SandboxLog::Write("game", BossSteps::UserText(request) + " began spread boss " + std::to_string(begin.id()));
  return Status::Ok();
}

Status EndSpread(GameState& state, const GameRequest& request) {
  pb::CSStageSpreadEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  pb::SCStageSpreadEnd reply;
  RewardBatch rewards(state.world);
  bool begun = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto boss = role.trials.spreadBosses.find(end.id());
    begun = boss != role.trials.spreadBosses.end() && Reported(role, kSpreadKind, end.id(), end.randomcode());
    if (!begun) return;
    role.fight.reset();
    const PlayStage* row = state.world.plays.Stage(boss->second.stageId);
    if (end.result() && row) rewards.Grant(role, row->unchangeddrop, reply.mutable_views());
    role.trials.spreadBosses.erase(boss);
    reply.mutable_dungeon()->set_type(static_cast<pb::EStageType>(kSpreadKind));
    reply.mutable_dungeon()->set_num(role.trials.spreadUsed);
  });
  if (!begun) return Status::Fail("no spread fight begun with that boss and token");
  reply.set_id(end.id());
  reply.set_result(end.result());
  request.connection.Send(pb::SC_STAGE_SPREAD_END, reply);
  rewards.Send(request.connection);
  return Status::Ok();
}

}  // namespace

void AddBossStageHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_DEMON_BEGIN, BeginDemon);
  registry.Add(pb::CS_STAGE_DEMON_END, EndDemon);
  registry.Add(pb::CS_STAGE_SPREAD_BEGIN, BeginSpread);
  registry.Add(pb::CS_STAGE_SPREAD_END, EndSpread);
}

}  // namespace sandbox
