/*
 * Runs a role's fights against wild bosses, from the panel through challenge and turns to the
 * drops, and sells the tickets that challenges use. The state lives in role.bosses: one record per
 * boss, the id of the single fight under way, and the ticket counts. Panel, single look and
 * challenge first bring a boss's record up to date, which may revive it, so even a look can change
 * the role. A challenge must come before attacks, since it sets the wildFight id that each turn is
 * checked against. Rankings and kill lists read the records as they stand.
 */
#include "RoleWildBosses.h"

#include <algorithm>
#include <string>
#include <utility>

#include "BossSteps.h"
#include "GameHandler.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

// These ids are looked up in world.plays; the defaults beside them apply when the world lacks the
// constant.
constexpr int32_t kFreeTicketsConstant = 28;
constexpr int32_t kBuyLimitConstant = 29;
constexpr int32_t kDefaultBuyLimit = 15;
constexpr int32_t kTicketPriceConstant = 30;
constexpr int32_t kDefaultTicketPrice = 20;
// Texts of refusals the player reads.
constexpr int32_t kNotYetText = 1573;
constexpr int32_t kNoTicketsText = 10027;
constexpr int32_t kBuyLimitText = 10036;

const std::string kNoSuchBoss = "no such wild boss";

// The boss as the role sees it now: whole again once its revive time passed,
// and never above its row's HP (a role saved under other tables).
RoleWildBoss& CurrentWildBoss(Role& role, const WildBossFacts& facts, int64_t now) {
  // The lookup creates the record on the first look at a boss, and the next line then gives it
  // full HP. Callers may rely on hp being set afterwards.
  RoleWildBoss& boss = role.bosses.wild[facts.id];
  if (!boss.hp || *boss.hp > facts.hp) boss.hp = facts.hp;
  // Status 0 is a dead boss and 1 a living one. Only HP, status and revive time are renewed here;
  // the damage, the kills and the fought mark carry over.
  if (boss.status == 0 && now >= boss.reviveTime) {
    boss.status = 1;
    boss.hp = facts.hp;
    boss.reviveTime = 0;
  }
  return boss;
}

// Reads hp without a check, so the record must have passed through CurrentWildBoss.
void FillWildBoss(pb::WildBossPB& entry, int32_t id, const RoleWildBoss& boss) {
  entry.set_bossid(id);
  entry.set_bosscurrhp(*boss.hp);
  entry.set_status(boss.status);
  entry.set_revivetime(boss.reviveTime);
}

// With 3 free tickets, 2 bought and 4 used, 1 is left. Without the free-ticket constant only
// bought tickets count.
int32_t TicketsLeft(const SampleWorld& world, const Role& role) {
  return world.plays.Constant(kFreeTicketsConstant).value_or(0) + role.bosses.ticketsBought -
         role.bosses.challengesUsed;
}

}  // namespace

pb::SCWildBossPanel WildBossPanel(Role& role, const SampleWorld& world, int64_t now) {
  pb::SCWildBossPanel reply;
  for (const WildBossFacts& facts : world.bosses.wild) {
    const RoleWildBoss& boss = CurrentWildBoss(role, facts, now);
    FillWildBoss(*reply.add_boss(), facts.id, boss);
    // Bosses the role has not challenged are listed without a fight entry.
    if (!boss.fought) continue;
    pb::WildBossFightPB* fight = reply.add_fight();
    fight->set_bossid(facts.id);
    fight->set_killedcdtime(boss.killedCdTime);
  }
  return reply;
}

Result<pb::SCWildBossOne> WildBossOne(Role& role, const SampleWorld& world, int32_t bossId, int64_t now) {
  const WildBossFacts* facts = world.bosses.Wild(bossId);
  if (!facts) return Result<pb::SCWildBossOne>::Fail(kNoSuchBoss);
  pb::SCWildBossOne reply;
  FillWildBoss(*reply.mutable_boss(), facts->id, CurrentWildBoss(role, *facts, now));
  return Result<pb::SCWildBossOne>::Ok(std::move(reply));
}

Result<WildBossChallenge> ChallengeWildBoss(Role& role, const SampleWorld& world, int32_t bossId, int64_t now) {
  using Reply = Result<WildBossChallenge>;
  const WildBossFacts* facts = world.bosses.Wild(bossId);
  if (!facts) return Reply::Fail(kNoSuchBoss);
  RoleWildBoss& boss = CurrentWildBoss(role, *facts, now);
  // Two separate waits: the boss is dead until its revive time, or the role is held off after its
  // hero fell.
  if (boss.status == 0 || boss.killedCdTime > now) return Reply::Fail(RefusedWith(kNotYetText, "the boss is not there yet"));
  WildBossChallenge challenge;
  // Only a boss not yet marked as fought takes a ticket. For the others challengesUsed stays
  // empty, which tells the caller that the count did not change.
  if (!boss.fought) {
    if (TicketsLeft(world, role) <= 0) return Reply::Fail(RefusedWith(kNoTicketsText, "no ticket left"));
    challenge.challengesUsed = ++role.bosses.challengesUsed;
  }
  boss.fought = true;
  // There is one fight at a time: challenging another boss replaces the id, and turns against the
  // earlier one are then refused.
  role.bosses.wildFight = facts->id;
  FillWildBoss(*challenge.reply.mutable_boss(), facts->id, boss);
  return Reply::Ok(std::move(challenge));
}

Result<WildBossTurn> AttackWildBoss(Role& role, const SampleWorld& world, const pb::CSWildBossAttack& turn,
                                    int64_t now, RewardBatch& rewards) {
  using Reply = Result<WildBossTurn>;
  const WildBossFacts* facts = world.bosses.Wild(turn.bossid());
  if (!facts) return Reply::Fail(kNoSuchBoss);
  const auto found = role.bosses.wild.find(facts->id);
  // Uses find rather than CurrentWildBoss, so a turn neither creates a record nor revives a boss.
  if (role.bosses.wildFight != facts->id || found == role.bosses.wild.end() || !found->second.hp ||
      found->second.status == 0) {
    return Reply::Fail("no fight against that wild boss under way");
  }
  RoleWildBoss& boss = found->second;
  // With 100 HP left, a reported 250 counts as 100 and a negative report as 0, so HP cannot drop
  // below zero or rise.
  const int64_t damage = std::clamp<int64_t>(turn.damage(), 0, *boss.hp);
  *boss.hp -= damage;
  boss.damage += damage;
  // This says that the boss fell, whereas turn.killed() says that the hero fell.
  const bool killed = *boss.hp <= 0;
  WildBossTurn answered;
  answered.reply.set_bossid(facts->id);
  answered.reply.set_bosscurrhp(*boss.hp);
  answered.reply.set_nextfighttime(now + BossSteps::kTurnSeconds);
  answered.reply.set_killed(turn.killed());
  // If both fell in the same turn, the boss's death wins: no cooldown starts and the drops are
  // still given.
  if (turn.killed() && !killed) {
    boss.killedCdTime = now + facts->cooldownSeconds;
    role.bosses.wildFight.reset();
  }
  if (!killed) return Reply::Ok(std::move(answered));
  boss.status = 0;
  // HP stays at 0 until CurrentWildBoss sees that this time has passed.
  boss.reviveTime = now + facts->reviveSeconds;
  // Kill times are appended, so WildBossKills lists them in the order they happened.
  boss.kills.push_back(now);
  role.bosses.wildFight.reset();
  RewardGroups drops;
  // One of each certain drop; an item listed twice is given twice.
  for (const int32_t itemId : facts->fixDrop) drops.push_back({itemId, 1});
  pb::SCWildBossEnd& end = answered.end.emplace();
  rewards.Grant(role, drops, end.mutable_items());
  end.set_bossid(facts->id);
  end.set_bosskilled(true);
  return Reply::Ok(std::move(answered));
}

Result<int32_t> BuyWildBossTicket(Role& role, const SampleWorld& world, StackChanges& changes) {
  const int64_t price = world.plays.Constant(kTicketPriceConstant).value_or(kDefaultTicketPrice);
  const auto extra = world.bosses.extraPurchases.find(role.vipLevel);
  // With a limit of 15 and 3 extra for the VIP level, the 19th purchase is refused. A level
  // without a row adds nothing.
  const int32_t limit = world.plays.Constant(kBuyLimitConstant).value_or(kDefaultBuyLimit) +
                        (extra == world.bosses.extraPurchases.end() ? 0 : extra->second);
  if (role.bosses.ticketsBought >= limit) {
    return Result<int32_t>::Fail(RefusedWith(kBuyLimitText, "the day's tickets are bought"));
  }
  // Tested after the limit, so a role that has reached it reads the limit text even when it is
  // also short of gold.
  if (Held(role, BossSteps::kGold) < price) {
    return Result<int32_t>::Fail(RefusedWith(BossSteps::kNoGoldText, "not enough gold for a ticket"));
  }
  changes.Add(role, BossSteps::kGold, -price);
  return Result<int32_t>::Ok(++role.bosses.ticketsBought);
}

Result<pb::SCWildBossRank> WildBossRanking(Role& role, const SampleWorld& world, int32_t bossId) {
  const WildBossFacts* facts = world.bosses.Wild(bossId);
  if (!facts) return Result<pb::SCWildBossRank>::Fail(kNoSuchBoss);
  pb::SCWildBossRank reply;
  reply.set_bossid(facts->id);
  // A boss the role has never looked at has no record; its ranking is then empty rather than an
  // error.
  const auto boss = role.bosses.wild.find(facts->id);
  if (boss != role.bosses.wild.end() && boss->second.damage > 0) {
    BossSteps::FillPlayer(*reply.add_rank(), role, 0, boss->second.damage);
  }
  return Result<pb::SCWildBossRank>::Ok(std::move(reply));
}

Result<pb::SCWildBossKilled> WildBossKills(Role& role, const SampleWorld& world, int32_t bossId) {
  const WildBossFacts* facts = world.bosses.Wild(bossId);
  if (!facts) return Result<pb::SCWildBossKilled>::Fail(kNoSuchBoss);
  pb::SCWildBossKilled reply;
  reply.set_bossid(facts->id);
  const auto boss = role.bosses.wild.find(facts->id);
  if (boss != role.bosses.wild.end()) {
    int32_t place = 0;
    // Places count from 0, and the value sent with each place is the time of the kill.
    for (const int64_t kill : boss->second.kills) BossSteps::FillPlayer(*reply.add_rank(), role, place++, kill);
  }
  return Result<pb::SCWildBossKilled>::Ok(std::move(reply));
}

}  // namespace sandbox
