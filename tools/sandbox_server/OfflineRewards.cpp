/*
 * Turns time away from the game into experience and coins. Accrue adds whole minutes to the role's
 * two counters, EarningsOf prices them without changing the role, and Claim pays them out and
 * clears them. RaiseTrack buys a track's next level with gold, which changes what TrackValue gives
 * the other methods as rates, bonuses and caps.
 */
#include "OfflineRewards.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "GameHandler.h"
#include "GameHandlerAreas.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox::OfflineRewards {
namespace {

constexpr int64_t kSecondsAMinute = 60;
constexpr int32_t kGold = 100002;

// Per-minute value times minutes with the bonus, in single precision and
// cut toward zero, as the client's estimate has it.
int64_t Earned(int32_t perMinute, int32_t bonus, int32_t minutes) {
  // The bonus is in ten-thousandths: 2500 with 10 a minute over 30 minutes gives 1.25 * 10 * 30 =
  // 375.
  const float earned = (static_cast<float>(bonus) / 10000.0f + 1.0f) * static_cast<float>(perMinute) *
                       static_cast<float>(minutes);
  // A float past the 64-bit range has no defined whole number.
  constexpr float kLimit = 9.2233715e18f;
  if (!(earned > 0.0f)) return 0;
  return earned >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(earned);
}

int32_t Gathered(int32_t held, int64_t away, int32_t most) {
  // Minutes at or above the cap are kept, not cut down. Otherwise the sum is made in 64 bits, so a
  // long absence cannot overflow: 50 held and 100 away with a cap of 120 give 120.
  if (held >= most) return held;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{held} + away, most));
}

}  // namespace

int32_t TrackValue(const SampleWorld& world, const Role& role, int32_t track) {
  const auto level = role.plays.offline.find(track);
  // A track the role has never raised counts as level 0; a level without a step is worth 0.
  const OfflineStep* step = world.plays.Offline(track, level == role.plays.offline.end() ? 0 : level->second);
  return step ? step->value : 0;
}

void Accrue(const SampleWorld& world, Role& role, int64_t now) {
  RoleOffline& away = role.plays.away;
  // Adds nothing without a positive last-seen time or when the clock has not moved past it.
  // lastSeen itself is not changed here, so a second call before it moves counts the same time
  // again.
  if (away.lastSeen <= 0 || now <= away.lastSeen) return;
  // Part minutes are dropped: 150 seconds count as 2.
  const int64_t minutes = (now - away.lastSeen) / kSecondsAMinute;
  away.expMinutes = Gathered(away.expMinutes, minutes, TrackValue(world, role, kExpMostMinutes));
  away.coinMinutes = Gathered(away.coinMinutes, minutes, TrackValue(world, role, kCoinMostMinutes));
}

Earnings EarningsOf(const SampleWorld& world, const Role& role) {
  const RoleOffline& away = role.plays.away;
  return {Earned(TrackValue(world, role, kExpPerMinute), TrackValue(world, role, kExpBonus), away.expMinutes),
          Earned(TrackValue(world, role, kCoinPerMinute), TrackValue(world, role, kCoinBonus), away.coinMinutes)};
}

platform::Result<pb::SCOfflineRewardUpgrade> RaiseTrack(Role& role, const SampleWorld& world, int32_t track,
                                                        StackChanges& changes) {
  using Reply = platform::Result<pb::SCOfflineRewardUpgrade>;
  const std::string named = "offline track " + std::to_string(track);
  if (track < 1 || track > StagePlays::kOfflineTracks) return Reply::Fail("no " + named);
  const auto held = role.plays.offline.find(track);
  const int32_t level = held == role.plays.offline.end() ? 0 : held->second;
  // Looks up the step being bought, so its level requirement and cost apply. All checks come
  // before the first change, so a refusal leaves the role as it was.
  const OfflineStep* next = world.plays.Offline(track, level + 1);
  if (!next) return Reply::Fail(named + ": the track is at its last level");
  if (role.level < next->require) {
    return Reply::Fail(named + ": the player's level is below " + std::to_string(next->require));
  }
  if (Held(role, kGold) < next->cost) return Reply::Fail(named + ": not enough gold");
  // A free step records no gold change.
  if (next->cost > 0) changes.Add(role, kGold, -next->cost);
  role.plays.offline[track] = level + 1;
  pb::SCOfflineRewardUpgrade reply;
  reply.mutable_leveldata()->set_id(track);
  reply.mutable_leveldata()->set_level(level + 1);
  return Reply::Ok(std::move(reply));
}

platform::Result<pb::SCOfflineRewardReceive> Claim(Role& role, const SampleWorld& world, RewardBatch& rewards) {
  using Reply = platform::Result<pb::SCOfflineRewardReceive>;
  RoleOffline& away = role.plays.away;
  if (away.expMinutes <= 0 && away.coinMinutes <= 0) {
    return Reply::Fail(RefusedWith(kNoOfflineReward, "nothing gathered offline"));
  }
  // Must come before the counters are cleared, as EarningsOf reads them from the role.
  const Earnings earned = EarningsOf(world, role);
  away.expMinutes = 0;
  away.coinMinutes = 0;
  RewardGroups paid;
  for (const auto& [id, amount] :
       {std::pair {RewardBatch::kExpItem, earned.exp}, std::pair {RewardBatch::kCoinItem, earned.coin}}) {
    // Counts of a reward group are whole 32-bit numbers, as the tables' are.
    const auto count = static_cast<int32_t>(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max()));
    // An amount of 0 is left out, so one kind alone can be paid.
    if (count > 0) paid.push_back({id, count});
  }
  pb::SCOfflineRewardReceive reply;
  // By now the counters are 0, so the reward state put into the reply is that after the claim.
  rewards.Grant(role, paid, reply.mutable_items());
  *reply.mutable_reward() = role.plays.OfflineRewardOf();
  return Reply::Ok(std::move(reply));
}

}  // namespace sandbox::OfflineRewards
