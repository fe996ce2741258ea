#include "OfflineRewards.h"

#include <algorithm>
#include <limits>

#include "RoleBook.h"
#include "SampleWorld.h"

namespace sandbox::OfflineRewards {
namespace {

constexpr int64_t kSecondsAMinute = 60;

// Per-minute value times minutes with the bonus, in single precision and
// cut toward zero, as the client's estimate has it.
int64_t Earned(int32_t perMinute, int32_t bonus, int32_t minutes) {
  const float earned = (static_cast<float>(bonus) / 10000.0f + 1.0f) * static_cast<float>(perMinute) *
                       static_cast<float>(minutes);
  // A float past the 64-bit range has no defined whole number.
  constexpr float kLimit = 9.2233715e18f;
  if (!(earned > 0.0f)) return 0;
  return earned >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(earned);
}

int32_t Gathered(int32_t held, int64_t away, int32_t most) {
  if (held >= most) return held;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{held} + away, most));
}

}  // namespace

int32_t TrackValue(const SampleWorld& world, const Role& role, int32_t track) {
  const auto level = role.plays.offline.find(track);
  const OfflineStep* step = world.plays.Offline(track, level == role.plays.offline.end() ? 0 : level->second);
  return step ? step->value : 0;
}

void Accrue(const SampleWorld& world, Role& role, int64_t now) {
  RoleOffline& away = role.plays.away;
  if (away.lastSeen <= 0 || now <= away.lastSeen) return;
  const int64_t minutes = (now - away.lastSeen) / kSecondsAMinute;
  away.expMinutes = Gathered(away.expMinutes, minutes, TrackValue(world, role, kExpMostMinutes));
  away.coinMinutes = Gathered(away.coinMinutes, minutes, TrackValue(world, role, kCoinMostMinutes));
}

Earnings EarningsOf(const SampleWorld& world, const Role& role) {
  const RoleOffline& away = role.plays.away;
  return {Earned(TrackValue(world, role, kExpPerMinute), TrackValue(world, role, kExpBonus), away.expMinutes),
          Earned(TrackValue(world, role, kCoinPerMinute), TrackValue(world, role, kCoinBonus), away.coinMinutes)};
}

}  // namespace sandbox::OfflineRewards
