#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace com::halcyon::protomsg {
class OfflineReward;
class SCHumanDetailInfo;
}

namespace sandbox {

// A role's climb of the abyss tower.
struct RoleTower {
  // The highest layer cleared in the current run, 0 before its first.
  int32_t stageId = 0;
  // The best layer ever cleared.
  int32_t maxLayer = 0;
  int32_t resetNum = 0;
  int32_t reviveNum = 0;
  // The run may go on; false after a lost fight.
  bool alive = true;

  friend bool operator==(const RoleTower&, const RoleTower&) = default;
};

// A role's counters of one dungeon kind.
struct RoleDungeon {
  // Entries used today.
  int32_t num = 0;
  // The stages of the kind won at least once, in the order first won.
  std::vector<int32_t> stageIds;

  friend bool operator==(const RoleDungeon&, const RoleDungeon&) = default;
};

// A role's time away: when the game server last heard from it, and the
// offline minutes gathered since its last claim for experience and for
// coin, each up to the most its track allows (OfflineRewards.h).
struct RoleOffline {
  int64_t lastSeen = 0;
  int32_t expMinutes = 0;
  int32_t coinMinutes = 0;

  friend bool operator==(const RoleOffline&, const RoleOffline&) = default;
};

// What a role has of the tower, the dungeons and the offline tracks.
struct RoleStagePlays {
  RoleTower tower;
  // Dungeon kind (2 to 4) to its counters.
  std::map<int32_t, RoleDungeon> dungeons;
  // Offline track (1 to 6) to its level; a track without an entry is at 0.
  std::map<int32_t, int32_t> offline;
  RoleOffline away;

  // Puts the tower, the dungeon counters, the offline levels and minutes
  // into the whole-state snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;
  // The track levels and the minutes waiting, as the offline messages carry them.
  [[nodiscard]] com::halcyon::protomsg::OfflineReward OfflineRewardOf() const;

  friend bool operator==(const RoleStagePlays&, const RoleStagePlays&) = default;
};

}  // namespace sandbox
