// The wild bosses of the game server as one role meets them in a world of
// its own: a boss the role kills is dead for its revive time, a fight lost
// holds the role off for the boss's cooldown, a new boss takes a ticket, and
// the killer receives the boss's certain drops with the end push.

#include <algorithm>
#include <string>

#include "BossSteps.h"
#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "StackChanges.h"
#include "proto/client/WildBoss.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;
using namespace BossSteps;

constexpr int32_t kFreeTicketsConstant = 28;
constexpr int32_t kBuyLimitConstant = 29;
constexpr int32_t kDefaultBuyLimit = 15;
constexpr int32_t kTicketPriceConstant = 30;
constexpr int32_t kDefaultTicketPrice = 20;
// Texts of refusals the player reads.
constexpr int32_t kNotYetText = 1573;
constexpr int32_t kNoTicketsText = 10027;
constexpr int32_t kBuyLimitText = 10036;

// The boss as the role sees it now: whole again once its revive time passed.
RoleWildBoss& CurrentWildBoss(Role& role, const WildBossFacts& facts, int64_t now) {
  RoleWildBoss& boss = role.bosses.wild[facts.id];
  if (!boss.hp) boss.hp = facts.hp;
  if (boss.status == 0 && now >= boss.reviveTime) {
    boss.status = 1;
    boss.hp = facts.hp;
    boss.reviveTime = 0;
  }
  return boss;
}

void FillWildBoss(pb::WildBossPB& entry, int32_t id, const RoleWildBoss& boss) {
  entry.set_bossid(id);
  entry.set_bosscurrhp(*boss.hp);
  entry.set_status(boss.status);
  entry.set_revivetime(boss.reviveTime);
}

Status WildBossPanel(GameState& state, const GameRequest& request) {
  pb::SCWildBossPanel reply;
  const int64_t now = state.options.Now();
  const bool found = state.roles.Update(request.connection.userId, [&](Role& role) {
    for (const WildBossFacts& facts : state.world.bosses.wild) {
      const RoleWildBoss& boss = CurrentWildBoss(role, facts, now);
      FillWildBoss(*reply.add_boss(), facts.id, boss);
      if (!boss.fought) continue;
      pb::WildBossFightPB* fight = reply.add_fight();
      fight->set_bossid(facts.id);
      fight->set_killedcdtime(boss.killedCdTime);
    }
  });
  if (!found) return Status::Fail("no role");
  request.connection.Send(pb::SC_WILD_BOSS_PANEL, reply);
  return Status::Ok();
}

template <typename Request>
const WildBossFacts* AskedBoss(const GameState& state, const GameRequest& request, Request& asked) {
  if (!request.Parse(asked)) return nullptr;
  return state.world.bosses.Wild(asked.bossid());
}

Status WildBossOne(GameState& state, const GameRequest& request) {
  pb::CSWildBossOne asked;
  const WildBossFacts* facts = AskedBoss(state, request, asked);
  if (!facts) return Status::Fail("no such wild boss");
  pb::SCWildBossOne reply;
  const int64_t now = state.options.Now();
  state.roles.Update(request.connection.userId, [&](Role& role) {
    FillWildBoss(*reply.mutable_boss(), facts->id, CurrentWildBoss(role, *facts, now));
  });
  request.connection.Send(pb::SC_WILD_BOSS_ONE, reply);
  return Status::Ok();
}

int32_t TicketsLeft(const GameState& state, const Role& role) {
  return ConstantOr(state, kFreeTicketsConstant, 0) + role.bosses.ticketsBought - role.bosses.challengesUsed;
}

// A fight against a boss the role has not fought yet takes a ticket.
Status WildBossAttackPanel(GameState& state, const GameRequest& request) {
  pb::CSWildBossAttackPanel asked;
  const WildBossFacts* facts = AskedBoss(state, request, asked);
  if (!facts) return Status::Fail("no such wild boss");
  pb::SCWildBossAttackPanel reply;
  const int64_t now = state.options.Now();
  int32_t refusal = 0;
  int32_t used = 0;
  bool tookTicket = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleWildBoss& boss = CurrentWildBoss(role, *facts, now);
    if (boss.status == 0 || boss.killedCdTime > now) {
      refusal = kNotYetText;
      return;
    }
    if (!boss.fought) {
      if (TicketsLeft(state, role) <= 0) {
        refusal = kNoTicketsText;
        return;
      }
      ++role.bosses.challengesUsed;
      tookTicket = true;
    }
    boss.fought = true;
    role.bosses.wildFight = facts->id;
    used = role.bosses.challengesUsed;
    FillWildBoss(*reply.mutable_boss(), facts->id, boss);
  });
  if (refusal != 0) {
    SendTextCode(request, refusal);
    return Status::Ok();
  }
  if (tookTicket) SendProp(request.connection, pb::WILD_BOSS_FINISH_NUM, used);
  request.connection.Send(pb::SC_WILD_BOSS_ATTACK_PANEL, reply);
  SandboxLog::Write("game", UserText(request) + " began a fight against wild boss " + std::to_string(facts->id));
  return Status::Ok();
}

// One turn against a wild boss. The boss falling ends the fight with the end
// push, which carries the certain drops the killer receives.
Status WildBossAttack(GameState& state, const GameRequest& request) {
  pb::CSWildBossAttack turn;
  const WildBossFacts* facts = AskedBoss(state, request, turn);
  if (!facts) return Status::Fail("no such wild boss");
  pb::SCWildBossAttack reply;
  pb::SCWildBossEnd end;
  RewardBatch rewards(state.world);
  const int64_t now = state.options.Now();
  std::string refusal;
  bool killed = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleWildBoss& boss = role.bosses.wild[facts->id];
    if (role.bosses.wildFight != facts->id || !boss.hp || boss.status == 0) {
      refusal = "no fight against that wild boss under way";
      return;
    }
    const int64_t damage = std::clamp<int64_t>(turn.damage(), 0, *boss.hp);
    *boss.hp -= damage;
    boss.damage += damage;
    killed = *boss.hp <= 0;
    reply.set_bossid(facts->id);
    reply.set_bosscurrhp(*boss.hp);
    reply.set_nextfighttime(now + kTurnSeconds);
    reply.set_killed(turn.killed());
    if (turn.killed() && !killed) {
      boss.killedCdTime = now + facts->cooldownSeconds;
      role.bosses.wildFight.reset();
    }
    if (!killed) return;
    boss.status = 0;
    boss.reviveTime = now + facts->reviveSeconds;
    boss.kills.push_back(now);
    role.bosses.wildFight.reset();
    RewardGroups drops;
    for (const int32_t itemId : facts->fixDrop) drops.push_back({itemId, 1});
    rewards.Grant(role, drops, end.mutable_items());
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  request.connection.Send(pb::SC_WILD_BOSS_ATTACK, reply);
  if (killed) {
    rewards.Send(request.connection);
    end.set_bossid(facts->id);
    end.set_bosskilled(true);
    request.connection.Send(pb::SC_WILD_BOSS_END, end);
    SandboxLog::Write("game", UserText(request) + " killed wild boss " + std::to_string(facts->id));
  }
  return Status::Ok();
}

Status WildBossBuy(GameState& state, const GameRequest& request) {
  const int64_t price = ConstantOr(state, kTicketPriceConstant, kDefaultTicketPrice);
  StackChanges changes;
  int32_t refusal = 0;
  int32_t bought = 0;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto extra = state.world.bosses.extraPurchases.find(role.vipLevel);
    const int32_t limit = ConstantOr(state, kBuyLimitConstant, kDefaultBuyLimit) +
                          (extra == state.world.bosses.extraPurchases.end() ? 0 : extra->second);
    if (role.bosses.ticketsBought >= limit) {
      refusal = kBuyLimitText;
    } else if (Held(role, kGold) < price) {
      refusal = kNoGoldText;
    }
    if (refusal != 0) return;
    changes.Add(role, kGold, -price);
    bought = ++role.bosses.ticketsBought;
  });
  if (refusal != 0) {
    SendTextCode(request, refusal);
    return Status::Ok();
  }
  changes.Send(request.connection);
  SendProp(request.connection, pb::WILD_BOSS_BUY_NUM, bought);
  request.connection.Send(pb::SC_WILD_BOSS_BUY, pb::SCWildBossBuy());
  return Status::Ok();
}

template <typename Request, typename Reply>
Status WildBossList(GameState& state, const GameRequest& request, int32_t scId, bool history) {
  Request asked;
  const WildBossFacts* facts = AskedBoss(state, request, asked);
  if (!facts) return Status::Fail("no such wild boss");
  Reply reply;
  reply.set_bossid(facts->id);
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const RoleWildBoss& boss = role.bosses.wild[facts->id];
    if (history) {
      int32_t place = 0;
      for (const int64_t kill : boss.kills) FillPlayer(*reply.add_rank(), role, place++, kill);
    } else if (boss.damage > 0) {
      FillPlayer(*reply.add_rank(), role, 0, boss.damage);
    }
  });
  request.connection.Send(scId, reply);
  return Status::Ok();
}

}  // namespace

void AddWildBossHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_WILD_BOSS_PANEL, WildBossPanel);
  registry.Add(pb::CS_WILD_BOSS_ONE, WildBossOne);
  registry.Add(pb::CS_WILD_BOSS_ATTACK_PANEL, WildBossAttackPanel);
  registry.Add(pb::CS_WILD_BOSS_ATTACK, WildBossAttack);
  registry.Add(pb::CS_WILD_BOSS_BUY, WildBossBuy);
  registry.Add(pb::CS_WILD_BOSS_RANK, [](GameState& state, const GameRequest& request) {
    return WildBossList<pb::CSWildBossRank, pb::SCWildBossRank>(state, request, pb::SC_WILD_BOSS_RANK, false);
  });
  registry.Add(pb::CS_WILD_BOSS_KILLED, [](GameState& state, const GameRequest& request) {
    return WildBossList<pb::CSWildBossKilled, pb::SCWildBossKilled>(state, request, pb::SC_WILD_BOSS_KILLED, true);
  });
}

}  // namespace sandbox
