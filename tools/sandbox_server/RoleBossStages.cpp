/*
 * Begins and ends the demon and spread boss fights. Both kinds share one path: FightRefusal checks
 * the daily limit and the tickets, TakeFight charges them and stores the pending fight in
 * role.fight, and Reported matches the end request against it. The two differ in how the stage row
 * is found: a demon fight is named by its stage id, a spread fight by a boss id that leads to the
 * stage through role.trials.spreadBosses.
 */
#include "RoleBossStages.h"

#include <string>
#include <utility>

#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int32_t kDemonKind = 9;
constexpr int32_t kSpreadKind = 10;
constexpr int32_t kDemonConstant = 11;
constexpr int32_t kSpreadConstant = 14;
constexpr int32_t kDefaultLimit = 10;

// Why the role may not fight the row now, or empty.
std::string FightRefusal(const SampleWorld& world, const Role& role, const PlayStage& row, int32_t used,
                         int32_t limitConstant) {
  // With the default limit of 10, a role with 9 fights used may still begin one and a role with 10
  // may not.
  if (used >= world.plays.Constant(limitConstant).value_or(kDefaultLimit)) return "no fight left today";
  // The cost is read as an item id followed by a count, so both must be there before they are
  // indexed below and in TakeFight.
  if (row.cost.size() < 2) return "the boss has no ticket";
  if (Held(role, row.cost[0]) < row.cost[1]) return "not enough tickets";
  return "";
}

// Takes the tickets and one of the day's fights, and keeps the pending fight.
void TakeFight(Role& role, const PlayStage& row, int32_t fightId, int64_t token, int32_t& used,
               StackChanges& changes) {
  // Must follow an empty FightRefusal, which has shown that the cost has two entries and that the
  // role holds the count taken here. The tickets are spent now, so a lost fight doesn't return
  // them.
  changes.Add(role, row.cost[0], -row.cost[1]);
  // A reference to the demon or spread counter in role.trials, so the caller's role counts the
  // fight.
  ++used;
  // Replaces a pending fight of whatever kind, whose token then no longer matches. The row's type
  // becomes the kind that Reported compares.
  role.fight = PendingFight {fightId, 0, 1, token, row.type};
}

// Kind, id and token must all match: a demon stage and a spread boss may share a number, and the
// kind keeps their reports apart.
bool Reported(const Role& role, int32_t kind, int32_t fightId, int64_t token) {
  return role.fight && role.fight->kind == kind && role.fight->stageId == fightId && role.fight->randomCode == token;
}

}  // namespace

Result<pb::SCStageDemonBegin> BeginDemon(Role& role, const SampleWorld& world, int32_t stageId, int64_t token,
                                         StackChanges& changes) {
  using Reply = Result<pb::SCStageDemonBegin>;
  const PlayStage* row = world.plays.Stage(stageId);
  if (!row || row->type != kDemonKind) return Reply::Fail("no demon boss " + std::to_string(stageId));
  const std::string refusal = FightRefusal(world, role, *row, role.trials.demonUsed, kDemonConstant);
  if (!refusal.empty()) return Reply::Fail("demon boss " + std::to_string(row->id) + ": " + refusal);
  TakeFight(role, *row, row->id, token, role.trials.demonUsed, changes);
  pb::SCStageDemonBegin reply;
  reply.set_stageid(row->id);
  reply.set_randomcode(token);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageDemonEnd> EndDemon(Role& role, const SampleWorld& world, const pb::CSStageDemonEnd& report,
                                     RewardBatch& rewards) {
  using Reply = Result<pb::SCStageDemonEnd>;
  const PlayStage* row = world.plays.Stage(report.stageid());
  if (!row || !Reported(role, kDemonKind, report.stageid(), report.randomcode())) {
    return Reply::Fail("no demon fight begun with that stage and token");
  }
  // Cleared before the reward, so the same report sent twice fails in Reported the second time and
  // the drop is granted once.
  role.fight.reset();
  pb::SCStageDemonEnd reply;
  if (report.result()) rewards.Grant(role, row->unchangeddrop, reply.mutable_views());
  reply.mutable_dungeon()->set_type(static_cast<pb::EStageType>(kDemonKind));
  reply.mutable_dungeon()->set_num(role.trials.demonUsed);
  reply.set_stageid(report.stageid());
  reply.set_result(report.result());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageSpreadBegin> BeginSpread(Role& role, const SampleWorld& world, int32_t bossId, int64_t token,
                                           StackChanges& changes) {
  using Reply = Result<pb::SCStageSpreadBegin>;
  const std::string named = "spread boss " + std::to_string(bossId) + ": ";
  const auto boss = role.trials.spreadBosses.find(bossId);
  // An unknown boss id and a boss whose stage has no row both end as null and get the same
  // refusal.
  const PlayStage* row = boss == role.trials.spreadBosses.end() ? nullptr : world.plays.Stage(boss->second.stageId);
  if (!row) return Reply::Fail(named + "no such spread boss");
  const std::string refusal = FightRefusal(world, role, *row, role.trials.spreadUsed, kSpreadConstant);
  if (!refusal.empty()) return Reply::Fail(named + refusal);
  // Keeps the boss id, not the stage id, since EndSpread looks the boss up by the id in its
  // report.
  TakeFight(role, *row, bossId, token, role.trials.spreadUsed, changes);
  pb::SCStageSpreadBegin reply;
  reply.set_id(bossId);
  reply.set_randomcode(token);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageSpreadEnd> EndSpread(Role& role, const SampleWorld& world, const pb::CSStageSpreadEnd& report,
                                       RewardBatch& rewards) {
  using Reply = Result<pb::SCStageSpreadEnd>;
  const auto boss = role.trials.spreadBosses.find(report.id());
  if (boss == role.trials.spreadBosses.end() || !Reported(role, kSpreadKind, report.id(), report.randomcode())) {
    return Reply::Fail("no spread fight begun with that boss and token");
  }
  role.fight.reset();
  pb::SCStageSpreadEnd reply;
  // The row may be missing here; the fight then still ends, but a win grants nothing.
  const PlayStage* row = world.plays.Stage(boss->second.stageId);
  if (report.result() && row) rewards.Grant(role, row->unchangeddrop, reply.mutable_views());
  // Erasing invalidates the iterator, so this comes after the last use of boss.
  role.trials.spreadBosses.erase(boss);
  reply.mutable_dungeon()->set_type(static_cast<pb::EStageType>(kSpreadKind));
  reply.mutable_dungeon()->set_num(role.trials.spreadUsed);
  reply.set_id(report.id());
  reply.set_result(report.result());
  return Reply::Ok(std::move(reply));
}

}  // namespace sandbox
