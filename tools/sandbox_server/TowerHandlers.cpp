// The abyss tower of the game server: one fight a layer while the run lives;
// a lost fight ends the run unless it is revived; a reset starts a new run
// for gold a few times a day; a sweep clears at once the layers up to six
// below the best layer ever cleared.

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "RoleQuests.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "StackChanges.h"
#include "platform/SecureRandom.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kTowerKind = 5;
constexpr int32_t kGold = 100002;
constexpr int32_t kRevivesConstant = 7;
constexpr int32_t kResetsConstant = 8;
constexpr int32_t kSweepMargin = 6;
constexpr int32_t kResetCostWithoutLayers = 50;
// The month and year cards of the card table (purchase call 4).
constexpr int32_t kCardCall = 4;
constexpr int32_t kMonthCard = 1001;
constexpr int32_t kYearCard = 1002;
// Gold each revive already used adds to the next one.
constexpr int32_t kRevivePriceStep = 10;

void Fill(pb::AbyssPB& abyss, const RoleTower& tower) {
  abyss.set_id(tower.stageId);
  abyss.set_maxlayer(tower.maxLayer);
  abyss.set_resetnum(tower.resetNum);
  abyss.set_revivenum(tower.reviveNum);
  abyss.set_result(tower.alive);
}

// The layer the run fights next; 0 once the run is over or the top cleared.
int32_t NextLayer(const StagePlays& plays, const RoleTower& tower) {
  if (!tower.alive) return 0;
  if (tower.stageId == 0) return StagePlays::kFirstLayer;
  const PlayStage* cleared = plays.Stage(tower.stageId);
  return cleared && cleared->nextStage > 0 ? cleared->nextStage : 0;
}

bool IsTowerFight(const Role& role, int32_t stageId, int64_t randomCode) {
  return role.fight && role.fight->kind == kTowerKind && role.fight->stageId == stageId &&
         role.fight->randomCode == randomCode;
}

// Resets a day beyond the constant, as the client counts them: one while the
// month card runs, one while the year card runs, and what the running
// activity adds (every role has it).
int32_t ExtraResets(const GameState& state, const Role& role) {
  const int64_t now = state.options.Now();
  int32_t extra = state.world.panels.towerResetBonus;
  for (const int32_t card : {kMonthCard, kYearCard}) {
    const ChargeOfferFacts* offer = state.world.charge.Offer(kCardCall, card);
    if (offer && role.charge.CardRuns(card, offer->days, now)) ++extra;
  }
  return extra;
}

std::string UserText(const GameRequest& request) { return "userId " + std::to_string(request.connection.userId); }

Status BeginAbyss(GameState& state, const GameRequest& request) {
  pb::CSStageAbyssBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  const auto code = platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max());
  if (!code) return Status::Fail("no fight token: " + code.Error());
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const int32_t next = NextLayer(state.world.plays, role.plays.tower);
    if (next <= 0 || begin.stageid() != next) {
      refusal = "layer " + std::to_string(begin.stageid()) + " is not the next of the run";
      return;
    }
    role.fight = PendingFight {next, 0, 1, code.Value(), kTowerKind};
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  pb::SCStageAbyssBegin reply;
  reply.set_stageid(begin.stageid());
  reply.set_randomcode(code.Value());
  request.connection.Send(pb::SC_STAGE_ABYSS_BEGIN, reply);
  SandboxLog::Write("game", UserText(request) + " began tower layer " + std::to_string(begin.stageid()));
  return Status::Ok();
}

Status EndAbyss(GameState& state, const GameRequest& request) {
  pb::CSStageAbyssEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  pb::SCStageAbyssEnd reply;
  RewardBatch rewards(state.world);
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    if (!IsTowerFight(role, end.stageid(), end.randomcode())) {
      refusal = "no tower fight begun with that layer and token";
      return;
    }
    role.fight.reset();
    CountTowerFight(state.world, role, end.stageid(), end.result());
    RoleTower& tower = role.plays.tower;
    if (end.result()) {
      const bool firstClear = end.stageid() > tower.maxLayer;
      tower.stageId = end.stageid();
      tower.maxLayer = std::max(tower.maxLayer, end.stageid());
      if (const PlayStage* layer = state.world.plays.Stage(end.stageid())) {
        rewards.Grant(role, layer->unchangeddrop, reply.mutable_views());
        if (firstClear) rewards.Grant(role, layer->clearbonus, reply.mutable_views());
      }
    } else {
      tower.alive = false;
    }
    Fill(*reply.mutable_abyss(), tower);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  reply.set_stageid(end.stageid());
  reply.set_result(end.result());
  request.connection.Send(pb::SC_STAGE_ABYSS_END, reply);
  rewards.Send(request.connection);
  SandboxLog::Write("game", UserText(request) + " ended tower layer " + std::to_string(end.stageid()) +
                                (end.result() ? ", won" : ", lost"));
  return Status::Ok();
}

// The lost fight goes on: the battle replays it with the same token.
Status ReviveAbyss(GameState& state, const GameRequest& request) {
  pb::SCStageAbyssRevive reply;
  StackChanges changes;
  std::string refusal;
  const std::optional<int32_t> limit = state.world.plays.Constant(kRevivesConstant);
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleTower& tower = role.plays.tower;
    const int64_t price = static_cast<int64_t>(tower.reviveNum) * kRevivePriceStep;
    if (!role.fight || role.fight->kind != kTowerKind) {
      refusal = "no tower fight to revive";
    } else if (!limit || tower.reviveNum >= *limit) {
      refusal = "no revive left";
    } else if (Held(role, kGold) < price) {
      refusal = "not enough gold for a revive";
    }
    if (!refusal.empty()) return;
    if (price > 0) changes.Add(role, kGold, -price);
    ++tower.reviveNum;
    Fill(*reply.mutable_abyss(), tower);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  changes.Send(request.connection);
  request.connection.Send(pb::SC_STAGE_ABYSS_REVIVE, reply);
  return Status::Ok();
}

Status SweepAbyss(GameState& state, const GameRequest& request) {
  pb::SCStageAbyssSweep reply;
  RewardBatch rewards(state.world);
  std::string refusal;
  int32_t first = 0;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleTower& tower = role.plays.tower;
    first = NextLayer(state.world.plays, tower);
    const int32_t last = tower.maxLayer - kSweepMargin;
    if (first <= 0 || first >= last) {
      refusal = "no layer to sweep";
      return;
    }
    // One view per item, however many layers gave it.
    std::map<int32_t, int32_t> totals;
    for (int32_t id = first; id > 0 && id <= last;) {
      const PlayStage* layer = state.world.plays.Stage(id);
      if (!layer) break;
      for (const auto& group : layer->unchangeddrop) {
        if (group.size() >= 2) totals[group[0]] += group[1];
      }
      tower.stageId = id;
      id = layer->nextStage;
    }
    std::vector<std::vector<int32_t>> groups;
    for (const auto& [itemId, count] : totals) groups.push_back({itemId, count});
    rewards.Grant(role, groups, reply.mutable_views());
    Fill(*reply.mutable_abyss(), tower);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  request.connection.Send(pb::SC_STAGE_ABYSS_SWEEP, reply);
  rewards.Send(request.connection);
  SandboxLog::Write("game", UserText(request) + " swept the tower from layer " + std::to_string(first) + " to " +
                                std::to_string(reply.abyss().id()));
  return Status::Ok();
}

Status ResetAbyss(GameState& state, const GameRequest& request) {
  pb::SCStageAbyssReset reply;
  StackChanges changes;
  std::string refusal;
  const std::optional<int32_t> allowed = state.world.plays.Constant(kResetsConstant);
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleTower& tower = role.plays.tower;
    int64_t cost = kResetCostWithoutLayers;
    if (tower.stageId > 0) {
      cost = 0;
      for (const PlayStage* layer : state.world.plays.TowerLayers()) {
        if (layer->id <= tower.stageId) cost += layer->resetcost;
      }
    }
    if (tower.alive && tower.stageId != StagePlays::kTopLayer) {
      refusal = "the run goes on";
    } else if (!allowed || tower.resetNum >= *allowed + ExtraResets(state, role)) {
      refusal = "no reset left today";
    } else if (Held(role, kGold) < cost) {
      refusal = "not enough gold for a reset";
    }
    if (!refusal.empty()) return;
    changes.Add(role, kGold, -cost);
    tower.stageId = 0;
    tower.alive = true;
    ++tower.resetNum;
    Fill(*reply.mutable_abyss(), tower);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  changes.Send(request.connection);
  request.connection.Send(pb::SC_STAGE_ABYSS_RESET, reply);
  SandboxLog::Write("game", UserText(request) + " reset the tower");
  return Status::Ok();
}

}  // namespace

void AddTowerHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_ABYSS_BEGIN, BeginAbyss);
  registry.Add(pb::CS_STAGE_ABYSS_END, EndAbyss);
  registry.Add(pb::CS_STAGE_ABYSS_REVIVE, ReviveAbyss);
  registry.Add(pb::CS_STAGE_ABYSS_SWEEP, SweepAbyss);
  registry.Add(pb::CS_STAGE_ABYSS_RESET, ResetAbyss);
}

}  // namespace sandbox
