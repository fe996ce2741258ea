/*
 * Runs the world boss for one role: its daily period, the fight turn by turn, the cooldown and the
 * paid revives. Everything is kept in role.bosses.world. Panel, cooldown clearing and opening a
 * fight go through CurrentWorldBoss, which rolls the period over and renews the boss, while turns
 * and revives work on the stored record as it is. Opening or reviving sets inFight, which a turn
 * requires. The field cdTime has two uses: during a fight it is when the next turn may come, and
 * outside one it is when the challenge cooldown ends.
 */
#include "RoleWorldBoss.h"

#include <algorithm>
#include <string>
#include <utility>

#include "BossSteps.h"
#include "GameHandler.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int64_t kDaySeconds = 24 * 60 * 60;
// Seconds a role waits to attack the world boss again after its hero fell.
constexpr int64_t kWorldBossCooldown = 60;
constexpr int32_t kRevivesConstant = 20;
constexpr int32_t kDefaultRevives = 6;
constexpr int32_t kRevivePriceConstant = 21;
constexpr int32_t kCleanCdPriceConstant = 25;
constexpr int32_t kDefaultCleanCdPrice = 30;
constexpr int32_t kReviveRefused = 1;

// The period open now or the next one.
RoleWorldBoss& CurrentWorldBoss(const SampleWorld& world, Role& role, int64_t now) {
  RoleWorldBoss& boss = role.bosses.world;
  // A start of 0 means the role has never looked; this first look fixes the hour for the days
  // after.
  if (boss.startTime == 0) {
    boss.startTime = now;
    boss.endTime = now + RoleBosses::kPeriodSeconds;
  }
  if (now >= boss.endTime) {
    // Whole days are added, so the time of day stays the same. A period begun at 1000 and looked
    // at soon after its end gives 0 + 1 = 1 day, and the next start is 87400.
    const int64_t days = (now - boss.startTime) / kDaySeconds + 1;
    boss.startTime += days * kDaySeconds;
    boss.endTime = boss.startTime + RoleBosses::kPeriodSeconds;
    boss.inFight = false;
    boss.lastPeriod = true;
  }
  // Until the new start is reached, lastPeriod keeps the old HP and damage on show. Clearing hp
  // then triggers the reset below.
  if (boss.lastPeriod && now >= boss.startTime) {
    boss.lastPeriod = false;
    boss.hp.reset();
  }
  // An empty hp marks a boss that needs a fresh state, either on the first look or when a new
  // period opens.
  if (!boss.hp) {
    boss.hp = world.bosses.worldBossHp;
    boss.damage = 0;
    boss.cdTime = 0;
    boss.reviveNum = 0;
    boss.inFight = false;
    boss.finalBlow = false;
  }
  return boss;
}

// The start belongs to the period and the end does not.
bool IsOpen(const RoleWorldBoss& boss, int64_t now) { return boss.startTime <= now && now < boss.endTime; }

// The role is alone in its ranking, so it is either first, sent as 0, or unranked, sent as -1.
int32_t WirePlace(const RoleWorldBoss& boss) { return boss.damage > 0 ? 0 : -1; }

// A template because the opening panel and the turn's answer are different messages with the same
// setters. The boss's hp must be set.
template <typename Reply>
void FillTurn(Reply& reply, const RoleWorldBoss& boss, const Role& role, int64_t turnDamage) {
  reply.set_bosscurrhp(*boss.hp);
  reply.set_nextfighttime(boss.cdTime);
  reply.set_myrank(WirePlace(boss));
  reply.set_mydamage(boss.damage);
  reply.set_joinnum(boss.damage > 0 ? 1 : 0);
  // Opening a fight passes 0, and a turn may do no damage; neither adds a roll.
  if (turnDamage > 0) {
    pb::WorldBossRollPB* roll = reply.add_rolls();
    roll->set_name(role.name);
    roll->set_damage(turnDamage);
  }
}

}  // namespace

pb::SCWorldBossPanel WorldBossPanel(Role& role, const SampleWorld& world, int64_t now) {
  const RoleWorldBoss& boss = CurrentWorldBoss(world, role, now);
  pb::SCWorldBossPanel reply;
  pb::WorldBossPB* figure = reply.mutable_boospb();
  figure->set_bossid(1);
  figure->set_bosslevel(world.bosses.worldBossLevel);
  figure->set_bosscurrhp(*boss.hp);
  reply.set_starttime(boss.startTime);
  reply.set_endtime(boss.endTime);
  reply.set_joinnum(boss.damage > 0 ? 1 : 0);
  pb::WorldBossPersonalPB* personal = reply.mutable_personalpb();
  personal->set_rank(WirePlace(boss));
  personal->set_damage(boss.damage);
  // During a fight cdTime is only the wait for the next turn, so it is not shown as a cooldown.
  personal->set_killedcdtime(boss.inFight ? 0 : boss.cdTime);
  personal->set_revivenum(boss.reviveNum);
  if (boss.damage > 0) BossSteps::FillPlayer(*reply.add_rank(), role, 0, boss.damage);
  if (boss.finalBlow) BossSteps::FillPlayer(*reply.mutable_final(), role, 0, boss.damage);
  return reply;
}

Result<pb::SCWorldBossCleanCd> CleanWorldBossCd(Role& role, const SampleWorld& world, int64_t now,
                                                StackChanges& changes) {
  const int64_t price = world.plays.Constant(kCleanCdPriceConstant).value_or(kDefaultCleanCdPrice);
  RoleWorldBoss& boss = CurrentWorldBoss(world, role, now);
  // Looked at after CurrentWorldBoss, since a new period may already have cleared the cooldown,
  // and then nothing is charged.
  if (boss.cdTime <= now) return Result<pb::SCWorldBossCleanCd>::Ok({});
  if (Held(role, BossSteps::kGold) < price) {
    return Result<pb::SCWorldBossCleanCd>::Fail(RefusedWith(BossSteps::kNoGoldText, "not enough gold for the cooldown"));
  }
  changes.Add(role, BossSteps::kGold, -price);
  boss.cdTime = 0;
  return Result<pb::SCWorldBossCleanCd>::Ok({});
}

Result<pb::SCWorldBossFightPanel> OpenWorldBossFight(Role& role, const SampleWorld& world, int64_t now) {
  using Reply = Result<pb::SCWorldBossFightPanel>;
  RoleWorldBoss& boss = CurrentWorldBoss(world, role, now);
  if (!IsOpen(boss, now)) return Reply::Fail("the world boss is closed");
  if (*boss.hp <= 0) return Reply::Fail("the world boss has fallen");
  if (boss.cdTime > now) return Reply::Fail("the challenge cooldown runs");
  boss.inFight = true;
  // Sent as the next fight time, so the first turn may come at once.
  boss.cdTime = now;
  pb::SCWorldBossFightPanel reply;
  FillTurn(reply, boss, role, 0);
  return Reply::Ok(std::move(reply));
}

Result<WorldBossTurn> FightWorldBoss(Role& role, const pb::CSWorldBossFight& turn, int64_t now) {
  using Reply = Result<WorldBossTurn>;
  // Taken without rolling the period over, so a turn reported just after the end still counts and
  // closes the fight. If another call has rolled the period meanwhile, inFight is false and the
  // turn is refused.
  RoleWorldBoss& boss = role.bosses.world;
  if (!boss.inFight || !boss.hp) return Reply::Fail("no world boss fight under way");
  // Keeps the damage between 0 and the HP left: 500 against 300 HP counts as 300.
  const int64_t damage = std::clamp<int64_t>(turn.damage(), 0, *boss.hp);
  *boss.hp -= damage;
  boss.damage += damage;
  const bool killed = *boss.hp <= 0;
  const bool ended = killed || now >= boss.endTime;
  if (killed) boss.finalBlow = true;
  // At time 1000 a fallen hero waits until 1060, while a standing one waits only the turn's
  // seconds.
  boss.cdTime = turn.killed() ? now + kWorldBossCooldown : now + BossSteps::kTurnSeconds;
  if (turn.killed() || ended) boss.inFight = false;
  // When the boss falls or time runs out with the hero standing, no wait remains; a hero who fell
  // in that same turn keeps the cooldown.
  if (ended && !turn.killed()) boss.cdTime = 0;
  WorldBossTurn answered;
  answered.reply.set_killed(turn.killed());
  // Filled only now, because the answer carries the cdTime settled above.
  FillTurn(answered.reply, boss, role, damage);
  // An end push with bosskilled false means that the period ran out.
  if (ended) answered.end.emplace().set_bosskilled(killed);
  return Reply::Ok(std::move(answered));
}

pb::SCWorldBossRevive ReviveWorldBoss(Role& role, const SampleWorld& world, int64_t now, StackChanges& changes) {
  // Without the price constant a revive costs nothing.
  const int64_t price = world.plays.Constant(kRevivePriceConstant).value_or(0);
  const int32_t most = world.plays.Constant(kRevivesConstant).value_or(kDefaultRevives);
  RoleWorldBoss& boss = role.bosses.world;
  pb::SCWorldBossRevive reply;
  if (!boss.hp || boss.reviveNum >= most || Held(role, BossSteps::kGold) < price || now >= boss.endTime) {
    reply.set_code(kReviveRefused);
    return reply;
  }
  changes.Add(role, BossSteps::kGold, -price);
  ++boss.reviveNum;
  // The fight goes on with the boss's HP and the role's damage unchanged, and setting cdTime to
  // now ends the cooldown from the hero's fall.
  boss.inFight = true;
  boss.cdTime = now;
  reply.set_bosscurrhp(*boss.hp);
  reply.set_revivenum(boss.reviveNum);
  reply.set_myrank(WirePlace(boss));
  reply.set_mydamage(boss.damage);
  return reply;
}

}  // namespace sandbox
