/*
 * Runs the tower as a small state machine over RoleTower: stageId is the last layer cleared in
 * this run, maxLayer the best of all runs, and alive tells whether the run may go on. BeginAbyss
 * puts the fight into role.fight, and EndAbyss accepts a report that matches it, then advances or
 * ends the run. ReviveAbyss needs that fight still pending, so it has to come before the end
 * report. SweepAbyss advances stageId without fights, and ResetAbyss sets it back to 0. NextLayer
 * decides for both begin and sweep where the run stands.
 */
#include "RoleAbyss.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleQuests.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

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
  // The reply's result field carries whether the run is still alive, not how the last fight went.
  abyss.set_result(tower.alive);
}

// The layer the run fights next; 0 once the run is over or the top cleared.
int32_t NextLayer(const StagePlays& plays, const RoleTower& tower) {
  if (!tower.alive) return 0;
  if (tower.stageId == 0) return StagePlays::kFirstLayer;
  const PlayStage* cleared = plays.Stage(tower.stageId);
  // A cleared layer whose row is gone from the table gives 0 as well, so the run cannot continue
  // from it.
  return cleared && cleared->nextStage > 0 ? cleared->nextStage : 0;
}

// Kind, layer and token must all agree, so a report for a fight of another kind, or for one since
// replaced, is refused.
bool IsTowerFight(const Role& role, int32_t stageId, int64_t token) {
  return role.fight && role.fight->kind == kTowerKind && role.fight->stageId == stageId &&
         role.fight->randomCode == token;
}

// Resets a day beyond the constant, as the client counts them.
int32_t ExtraResets(const SampleWorld& world, const Role& role, int64_t now) {
  int32_t extra = world.panels.towerResetBonus;
  for (const int32_t card : {kMonthCard, kYearCard}) {
    const ChargeOfferFacts* offer = world.charge.Offer(kCardCall, card);
    if (offer && role.charge.CardRuns(card, offer->days, now)) ++extra;
  }
  return extra;
}

}  // namespace

Result<pb::SCStageAbyssBegin> BeginAbyss(Role& role, const SampleWorld& world, int32_t stageId, int64_t token) {
  using Reply = Result<pb::SCStageAbyssBegin>;
  const int32_t next = NextLayer(world.plays, role.plays.tower);
  if (next <= 0 || stageId != next) return Reply::Fail("layer " + std::to_string(stageId) + " is not the next of the run");
  // The role has one fight slot: beginning a layer replaces whatever fight was pending, and the
  // older token stops matching.
  role.fight = PendingFight {next, 0, 1, token, kTowerKind};
  pb::SCStageAbyssBegin reply;
  reply.set_stageid(stageId);
  reply.set_randomcode(token);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageAbyssEnd> EndAbyss(Role& role, const SampleWorld& world, const pb::CSStageAbyssEnd& report,
                                     RewardBatch& rewards) {
  using Reply = Result<pb::SCStageAbyssEnd>;
  if (!IsTowerFight(role, report.stageid(), report.randomcode())) {
    return Reply::Fail("no tower fight begun with that layer and token");
  }
  // Emptied before the outcome is applied, so the same report sent twice fails the check above and
  // is not paid again.
  role.fight.reset();
  CountTowerFight(world, role, report.stageid(), report.result());
  RoleTower& tower = role.plays.tower;
  pb::SCStageAbyssEnd reply;
  if (report.result()) {
    // Has to be read before maxLayer is raised below; afterwards the comparison would be false and
    // the clear bonus would not be given.
    const bool firstClear = report.stageid() > tower.maxLayer;
    tower.stageId = report.stageid();
    tower.maxLayer = std::max(tower.maxLayer, report.stageid());
    if (const PlayStage* layer = world.plays.Stage(report.stageid())) {
      rewards.Grant(role, layer->unchangeddrop, reply.mutable_views());
      if (firstClear) rewards.Grant(role, layer->clearbonus, reply.mutable_views());
    }
  } else {
    tower.alive = false;
  }
  Fill(*reply.mutable_abyss(), tower);
  reply.set_stageid(report.stageid());
  reply.set_result(report.result());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageAbyssRevive> ReviveAbyss(Role& role, const SampleWorld& world, StackChanges& changes) {
  using Reply = Result<pb::SCStageAbyssRevive>;
  RoleTower& tower = role.plays.tower;
  const std::optional<int32_t> limit = world.plays.Constant(kRevivesConstant);
  // The price grows with the revives already used: the first costs 0, the second 10, the third 20.
  const int64_t price = static_cast<int64_t>(tower.reviveNum) * kRevivePriceStep;
  if (!role.fight || role.fight->kind != kTowerKind) return Reply::Fail("no tower fight to revive");
  if (!limit || tower.reviveNum >= *limit) return Reply::Fail("no revive left");
  if (Held(role, kGold) < price) return Reply::Fail("not enough gold for a revive");
  if (price > 0) changes.Add(role, kGold, -price);
  ++tower.reviveNum;
  pb::SCStageAbyssRevive reply;
  Fill(*reply.mutable_abyss(), tower);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageAbyssSweep> SweepAbyss(Role& role, const SampleWorld& world, RewardBatch& rewards) {
  using Reply = Result<pb::SCStageAbyssSweep>;
  RoleTower& tower = role.plays.tower;
  const int32_t first = NextLayer(world.plays, tower);
  // A maxLayer of 30 gives 24. The check below wants first under last, so a run whose next layer
  // is 23 may sweep and one at 24 may not. A role that has cleared nothing gets a negative last
  // and is refused too.
  const int32_t last = tower.maxLayer - kSweepMargin;
  if (first <= 0 || first >= last) return Reply::Fail("no layer to sweep");
  // Adds up the counts by item id, so two layers giving 100 and 150 of one item show a single view
  // of 250. The map's order also puts the views in ascending id.
  std::map<int32_t, int32_t> totals;
  for (int32_t id = first; id > 0 && id <= last;) {
    const PlayStage* layer = world.plays.Stage(id);
    // A missing row stops the sweep early, and what the layers before it gave is still paid.
    if (!layer) break;
    for (const auto& group : layer->unchangeddrop) {
      if (group.size() >= 2) totals[group[0]] += group[1];
    }
    // Moves the run along with the sweep, so the next fight begins after the last swept layer.
    // maxLayer needs no update, as last lies below it.
    tower.stageId = id;
    id = layer->nextStage;
  }
  RewardGroups groups;
  for (const auto& [itemId, count] : totals) groups.push_back({itemId, count});
  pb::SCStageAbyssSweep reply;
  rewards.Grant(role, groups, reply.mutable_views());
  Fill(*reply.mutable_abyss(), tower);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageAbyssReset> ResetAbyss(Role& role, const SampleWorld& world, int64_t now, StackChanges& changes) {
  using Reply = Result<pb::SCStageAbyssReset>;
  RoleTower& tower = role.plays.tower;
  const std::optional<int32_t> allowed = world.plays.Constant(kResetsConstant);
  int64_t cost = kResetCostWithoutLayers;
  if (tower.stageId > 0) {
    // Layers costing 5, 5 and 10 make a reset after the third cost 20. The flat price applies when
    // no layer of this run was cleared, even if the run is already lost.
    cost = 0;
    for (const PlayStage* layer : world.plays.TowerLayers()) {
      if (layer->id <= tower.stageId) cost += layer->resetcost;
    }
  }
  // A living run may be reset only from the top layer, where no next layer is left to fight.
  if (tower.alive && tower.stageId != StagePlays::kTopLayer) return Reply::Fail("the run goes on");
  if (!allowed || tower.resetNum >= *allowed + ExtraResets(world, role, now)) return Reply::Fail("no reset left today");
  if (Held(role, kGold) < cost) return Reply::Fail("not enough gold for a reset");
  changes.Add(role, kGold, -cost);
  // Only the run's position goes back. maxLayer stays, so layers cleared in an earlier run do not
  // pay their clear bonus again, and reviveNum is not touched here.
  tower.stageId = 0;
  tower.alive = true;
  ++tower.resetNum;
  pb::SCStageAbyssReset reply;
  Fill(*reply.mutable_abyss(), tower);
  return Reply::Ok(std::move(reply));
}

}  // namespace sandbox
