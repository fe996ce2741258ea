#pragma once

#include <cstdint>

#include "platform/Result.h"
#include "proto/client/OfflineReward.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// The offline reward of the local game server, by the offline tracks: while
// a role is away it gathers minutes, for experience up to the value of
// track 2 and for coin up to the value of track 5 at the role's levels of
// those tracks; a claim pays, per minute, track 1's experience and track
// 4's coin, each raised by the bonus of track 3 or 6 in ten-thousandths,
// computed as the client's offline popup computes its estimate, so the
// claim pays what the popup showed. The game server's thread.
namespace OfflineRewards {

inline constexpr int32_t kExpPerMinute = 1;
inline constexpr int32_t kExpMostMinutes = 2;
inline constexpr int32_t kExpBonus = 3;
inline constexpr int32_t kCoinPerMinute = 4;
inline constexpr int32_t kCoinMostMinutes = 5;
inline constexpr int32_t kCoinBonus = 6;

// The value of the track at the role's level of it; 0 without a row.
[[nodiscard]] int32_t TrackValue(const SampleWorld& world, const Role& role, int32_t track);

// The whole minutes since the role was last heard from join what it has
// gathered, each kind up to its most; nothing for a role never seen.
void Accrue(const SampleWorld& world, Role& role, int64_t now);

struct Earnings {
  int64_t exp = 0;
  int64_t coin = 0;
};
// What the gathered minutes pay now.
[[nodiscard]] Earnings EarningsOf(const SampleWorld& world, const Role& role);

// The requests as changes of the role, each checked whole before anything
// changes (inside RoleBook::Update).

// A track rises one level a request, for the gold and at the player level
// the next level's row asks.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCOfflineRewardUpgrade> RaiseTrack(
    Role& role, const SampleWorld& world, int32_t track, StackChanges& changes);
// A claim pays experience (which may raise the level) and coin for the
// gathered minutes and starts them over; a claim without minutes gathered
// pays nothing and is refused with kNoOfflineReward.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCOfflineRewardReceive> Claim(Role& role,
                                                                                   const SampleWorld& world,
                                                                                   RewardBatch& rewards);

}  // namespace OfflineRewards
}  // namespace sandbox
