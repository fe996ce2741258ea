// The offline rewards of the game server: the tracks rise one level a
// request, for the gold and at the player level the next level's row asks;
// the claim pays the minutes gathered while away (OfflineRewards.h) and
// starts them over.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "OfflineRewards.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/OfflineReward.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kGold = 100002;

Status UpgradeOffline(GameState& state, const GameRequest& request) {
  pb::CSOfflineRewardUpgrade upgrade;
  if (!request.Parse(upgrade)) return Status::Fail("body does not parse");
  const int32_t track = upgrade.id();
  if (track < 1 || track > StagePlays::kOfflineTracks) return Status::Fail("no offline track " + std::to_string(track));
  StackChanges changes;
  std::string refusal;
  int32_t reached = 0;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto held = role.plays.offline.find(track);
    const int32_t level = held == role.plays.offline.end() ? 0 : held->second;
    const OfflineStep* next = state.world.plays.Offline(track, level + 1);
    if (!next) {
      refusal = "the track is at its last level";
    } else if (role.level < next->require) {
      refusal = "the player's level is below " + std::to_string(next->require);
    } else if (Held(role, kGold) < next->cost) {
      refusal = "not enough gold";
    }
    if (!refusal.empty()) return;
    if (next->cost > 0) changes.Add(role, kGold, -next->cost);
    reached = level + 1;
    role.plays.offline[track] = reached;
  });
  if (!refusal.empty()) return Status::Fail("offline track " + std::to_string(track) + ": " + refusal);
  pb::SCOfflineRewardUpgrade reply;
  reply.mutable_leveldata()->set_id(track);
  reply.mutable_leveldata()->set_level(reached);
  changes.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_OFFLINE_REWARD_UPGRADE, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " raised offline track " +
                                std::to_string(track) + " to level " + std::to_string(reached));
  return Status::Ok();
}

// Pays experience (which may raise the level) and coin; a claim without
// minutes gathered pays nothing and says so.
Status ReceiveOffline(GameState& state, const GameRequest& request) {
  pb::SCOfflineRewardReceive reply;
  RewardBatch rewards(state.world);
  bool gathered = false;
  OfflineRewards::Earnings earned;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RoleOffline& away = role.plays.away;
    gathered = away.expMinutes > 0 || away.coinMinutes > 0;
    if (!gathered) return;
    earned = OfflineRewards::EarningsOf(state.world, role);
    away.expMinutes = 0;
    away.coinMinutes = 0;
    RewardGroups paid;
    for (const auto& [id, amount] : {std::pair {RewardBatch::kExpItem, earned.exp},
                                     std::pair {RewardBatch::kCoinItem, earned.coin}}) {
      // Counts of a reward group are whole 32-bit numbers, as the tables' are.
      const auto count = static_cast<int32_t>(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max()));
      if (count > 0) paid.push_back({id, count});
    }
    rewards.Grant(role, paid, reply.mutable_items());
    *reply.mutable_reward() = role.plays.OfflineRewardOf();
  });
  if (!gathered) {
    SendTextCode(request, kNoOfflineReward);
    return Status::Ok();
  }
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_OFFLINE_REWARD_RECEIVE, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " claimed " +
                                std::to_string(earned.exp) + " experience and " + std::to_string(earned.coin) +
                                " coin gathered offline");
  return Status::Ok();
}

}  // namespace

void AddOfflineHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_HUMAN_OFFLINE_REWARD_UPGRADE, UpgradeOffline);
  registry.Add(pb::CS_HUMAN_OFFLINE_REWARD_RECEIVE, ReceiveOffline);
}

}  // namespace sandbox
