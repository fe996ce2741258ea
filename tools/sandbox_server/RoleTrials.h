#pragma once

#include <cstdint>
#include <map>

namespace com::halcyon::protomsg {
class SCHumanDetailInfo;
}

namespace sandbox {

class SampleWorld;

// A spread boss handed out to a role: its stage row and star grade.
struct SpreadBoss {
  int32_t stageId = 0;
  int32_t star = 0;

  friend bool operator==(const SpreadBoss&, const SpreadBoss&) = default;
};

// A role's practice run: 0 idle, 1 a run open, 2 no run left today.
struct RolePractice {
  static constexpr int32_t kIdle = 0;
  static constexpr int32_t kOpen = 1;
  static constexpr int32_t kNoneLeft = 2;
  static constexpr int32_t kRunsADay = 3;

  int32_t status = kIdle;
  int32_t diff = 0;
  // The stage last reported, and the one the open run fights next (0 once
  // its chain is cleared).
  int32_t lastStage = 0;
  int32_t nextStage = 0;
  int32_t score = 0;
  int32_t runsToday = 0;
  // Difficulty -> best settled score.
  std::map<int32_t, int32_t> best;

  friend bool operator==(const RolePractice&, const RolePractice&) = default;
};

// What a role has of the practice stages, the demon and spread bosses and
// the random events its scrolls drew.
struct RoleTrials {
  // Demon and spread fights used today.
  int32_t demonUsed = 0;
  int32_t spreadUsed = 0;
  // Boss id -> the spread boss.
  std::map<int32_t, SpreadBoss> spreadBosses;
  RolePractice practice;
  // Random events drawn so far, which pick the next event's type in turn.
  int32_t eventsDrawn = 0;

  // Puts the practice record, the spread bosses and the day's demon and
  // spread counts into the whole-state snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;

  friend bool operator==(const RoleTrials&, const RoleTrials&) = default;
};

// A new role's spread bosses: the world's spread stages, two and three stars.
[[nodiscard]] RoleTrials StartingTrials(const SampleWorld& world);

}  // namespace sandbox
