// The world boss of the game server as one role meets it in a world of its
// own: the role's damage is the whole ranking, and the boss opens for half an
// hour from the role's first look, at the same hours each day after. The
// fight is reported turn by turn; the end push follows the turn in which the
// boss falls or the period has run out.

#include <algorithm>
#include <string>

#include "BossSteps.h"
#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "StackChanges.h"
#include "proto/client/WorldBoss.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;
using namespace BossSteps;

constexpr int64_t kDaySeconds = 24 * 60 * 60;
// Seconds a role waits to attack the world boss again after its hero fell.
constexpr int64_t kWorldBossCooldown = 60;
constexpr int32_t kRevivesConstant = 20;
constexpr int32_t kDefaultRevives = 6;
constexpr int32_t kRevivePriceConstant = 21;
constexpr int32_t kCleanCdPriceConstant = 25;
constexpr int32_t kDefaultCleanCdPrice = 30;
constexpr int32_t kReviveRefused = 1;

// The period open now or the next one. Until the next one opens, the last
// one's boss and damage are shown; the boss is whole again when it opens.
RoleWorldBoss& CurrentWorldBoss(const GameState& state, Role& role, int64_t now) {
  RoleWorldBoss& boss = role.bosses.world;
  if (boss.startTime == 0) {
    boss.startTime = now;
    boss.endTime = now + RoleBosses::kPeriodSeconds;
  }
  if (now >= boss.endTime) {
    const int64_t days = (now - boss.startTime) / kDaySeconds + 1;
    boss.startTime += days * kDaySeconds;
    boss.endTime = boss.startTime + RoleBosses::kPeriodSeconds;
    boss.inFight = false;
    boss.lastPeriod = true;
  }
  if (boss.lastPeriod && now >= boss.startTime) {
    boss.lastPeriod = false;
    boss.hp.reset();
  }
  if (!boss.hp) {
    boss.hp = state.world.bosses.worldBossHp;
    boss.damage = 0;
    boss.cdTime = 0;
    boss.reviveNum = 0;
    boss.inFight = false;
    boss.finalBlow = false;
  }
  return boss;
}

bool IsOpen(const RoleWorldBoss& boss, int64_t now) { return boss.startTime <= now && now < boss.endTime; }

int32_t WirePlace(const RoleWorldBoss& boss) { return boss.damage > 0 ? 0 : -1; }

Status WorldBossPanel(GameState& state, const GameRequest& request) {
  pb::SCWorldBossPanel reply;
  const int64_t now = state.options.Now();
  const bool found = state.roles.Update(request.connection.userId, [&](Role& role) {
    const RoleWorldBoss& boss = CurrentWorldBoss(state, role, now);
    pb::WorldBossPB* figure = reply.mutable_boospb();
    figure->set_bossid(1);
    figure->set_bosslevel(state.world.bosses.worldBossLevel);
    figure->set_bosscurrhp(*boss.hp);
    reply.set_starttime(boss.startTime);
    reply.set_endtime(boss.endTime);
    reply.set_joinnum(boss.damage > 0 ? 1 : 0);
    pb::WorldBossPersonalPB* personal = reply.mutable_personalpb();
    personal->set_rank(WirePlace(boss));
    personal->set_damage(boss.damage);
    personal->set_killedcdtime(boss.inFight ? 0 : boss.cdTime);
    personal->set_revivenum(boss.reviveNum);
    if (boss.damage > 0) FillPlayer(*reply.add_rank(), role, 0, boss.damage);
    if (boss.finalBlow) FillPlayer(*reply.mutable_final(), role, 0, boss.damage);
  });
  if (!found) return Status::Fail("no role");
  request.connection.Send(pb::SC_WORLD_BOSS_PANEL, reply);
  return Status::Ok();
}

Status WorldBossCleanCd(GameState& state, const GameRequest& request) {
  const int64_t price = ConstantOr(state, kCleanCdPriceConstant, kDefaultCleanCdPrice);
  const int64_t now = state.options.Now();
  StackChanges changes;
  bool poor = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleWorldBoss& boss = CurrentWorldBoss(state, role, now);
    if (boss.cdTime <= now) return;
    if (Held(role, kGold) < price) {
      poor = true;
      return;
    }
    changes.Add(role, kGold, -price);
    boss.cdTime = 0;
  });
  if (poor) {
    SendTextCode(request, kNoGoldText);
    return Status::Ok();
  }
  changes.Send(request.connection);
  request.connection.Send(pb::SC_WORLD_BOSS_CLEAN_CD, pb::SCWorldBossCleanCd());
  return Status::Ok();
}

template <typename Reply>
void FillTurn(Reply& reply, const RoleWorldBoss& boss, const Role& role, int64_t turnDamage) {
  reply.set_bosscurrhp(*boss.hp);
  reply.set_nextfighttime(boss.cdTime);
  reply.set_myrank(WirePlace(boss));
  reply.set_mydamage(boss.damage);
  reply.set_joinnum(boss.damage > 0 ? 1 : 0);
  if (turnDamage > 0) {
    pb::WorldBossRollPB* roll = reply.add_rolls();
    roll->set_name(role.name);
    roll->set_damage(turnDamage);
  }
}

Status WorldBossFightPanel(GameState& state, const GameRequest& request) {
  pb::SCWorldBossFightPanel reply;
  const int64_t now = state.options.Now();
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleWorldBoss& boss = CurrentWorldBoss(state, role, now);
    if (!IsOpen(boss, now)) {
      refusal = "the world boss is closed";
    } else if (*boss.hp <= 0) {
      refusal = "the world boss has fallen";
    } else if (boss.cdTime > now) {
      refusal = "the challenge cooldown runs";
    }
    if (!refusal.empty()) return;
    boss.inFight = true;
    boss.cdTime = now;
    FillTurn(reply, boss, role, 0);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  request.connection.Send(pb::SC_WORLD_BOSS_FIGHT_PANEL, reply);
  SandboxLog::Write("game", UserText(request) + " began a world boss fight");
  return Status::Ok();
}

// One turn of the world boss fight. The boss falling, or the period running
// out, ends the fight with the end push after the turn's answer.
Status WorldBossFight(GameState& state, const GameRequest& request) {
  pb::CSWorldBossFight turn;
  if (!request.Parse(turn)) return Status::Fail("body does not parse");
  pb::SCWorldBossFight reply;
  const int64_t now = state.options.Now();
  std::string refusal;
  bool ended = false;
  bool killed = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleWorldBoss& boss = role.bosses.world;
    if (!boss.inFight || !boss.hp) {
      refusal = "no world boss fight under way";
      return;
    }
    const int64_t damage = std::clamp<int64_t>(turn.damage(), 0, *boss.hp);
    *boss.hp -= damage;
    boss.damage += damage;
    killed = *boss.hp <= 0;
    ended = killed || now >= boss.endTime;
    if (killed) boss.finalBlow = true;
    boss.cdTime = turn.killed() ? now + kWorldBossCooldown : now + kTurnSeconds;
    if (turn.killed() || ended) boss.inFight = false;
    if (ended && !turn.killed()) boss.cdTime = 0;
    reply.set_killed(turn.killed());
    FillTurn(reply, boss, role, damage);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  request.connection.Send(pb::SC_WORLD_BOSS_FIGHT, reply);
  if (ended) {
    pb::SCWorldBossEnd end;
    end.set_bosskilled(killed);
    request.connection.Send(pb::SC_WORLD_BOSS_END, end);
    SandboxLog::Write("game", UserText(request) + (killed ? " killed the world boss" : " saw the world boss period end"));
  }
  return Status::Ok();
}

Status WorldBossRevive(GameState& state, const GameRequest& request) {
  pb::SCWorldBossRevive reply;
  const int64_t price = state.world.plays.Constant(kRevivePriceConstant).value_or(0);
  const int32_t most = ConstantOr(state, kRevivesConstant, kDefaultRevives);
  const int64_t now = state.options.Now();
  StackChanges changes;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleWorldBoss& boss = role.bosses.world;
    if (!boss.hp || boss.reviveNum >= most || Held(role, kGold) < price || now >= boss.endTime) {
      reply.set_code(kReviveRefused);
      return;
    }
    changes.Add(role, kGold, -price);
    ++boss.reviveNum;
    boss.inFight = true;
    boss.cdTime = now;
    reply.set_bosscurrhp(*boss.hp);
    reply.set_revivenum(boss.reviveNum);
    reply.set_myrank(WirePlace(boss));
    reply.set_mydamage(boss.damage);
  });
  changes.Send(request.connection);
  request.connection.Send(pb::SC_WORLD_BOSS_REVIVE, reply);
  return Status::Ok();
}

}  // namespace

void AddWorldBossHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_WORLD_BOSS_PANEL, WorldBossPanel);
  registry.Add(pb::CS_WORLD_BOSS_CLEAN_CD, WorldBossCleanCd);
  registry.Add(pb::CS_WORLD_BOSS_FIGHT_PANEL, WorldBossFightPanel);
  registry.Add(pb::CS_WORLD_BOSS_FIGHT, WorldBossFight);
  registry.Add(pb::CS_WORLD_BOSS_REVIVE, WorldBossRevive);
}

}  // namespace sandbox
