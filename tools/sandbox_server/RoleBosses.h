#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace com::halcyon::protomsg {
class SCHumanDetailInfo;
}

namespace sandbox {

// The world boss as one role meets it. The local world has no other
// players, so the boss's HP and its ranking are the role's own.
struct RoleWorldBoss {
  // The open period, set when the role first asks: from then for
  // kPeriodSeconds, and the same hours the next day.
  int64_t startTime = 0;
  int64_t endTime = 0;
  // Nothing before the first period: the boss starts at full HP.
  std::optional<int64_t> hp;
  int64_t damage = 0;
  // The time before which the role may not attack: during a fight its next
  // turn, outside one the challenge cooldown.
  int64_t cdTime = 0;
  int32_t reviveNum = 0;
  bool inFight = false;
  // The numbers are the last period's, shown until the next one opens.
  bool lastPeriod = false;
  // The role dealt the final blow in this period.
  bool finalBlow = false;

  friend bool operator==(const RoleWorldBoss&, const RoleWorldBoss&) = default;
};

// One wild boss as one role meets it.
struct RoleWildBoss {
  std::optional<int64_t> hp;
  // 0 dead, 1 alive.
  int32_t status = 1;
  int64_t reviveTime = 0;
  int64_t killedCdTime = 0;
  // The role has fought it.
  bool fought = false;
  int64_t damage = 0;
  // The times the role killed it.
  std::vector<int64_t> kills;

  friend bool operator==(const RoleWildBoss&, const RoleWildBoss&) = default;
};

struct RoleBosses {
  static constexpr int64_t kPeriodSeconds = 30 * 60;

  RoleWorldBoss world;
  // Boss id -> the boss.
  std::map<int32_t, RoleWildBoss> wild;
  // Wild boss tickets bought and challenges used today.
  int32_t ticketsBought = 0;
  int32_t challengesUsed = 0;
  // The wild boss fought now.
  std::optional<int32_t> wildFight;

  // The ticket counters as the snapshot's properties.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;

  friend bool operator==(const RoleBosses&, const RoleBosses&) = default;
};

}  // namespace sandbox
