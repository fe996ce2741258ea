/*
 * Writes a role's spread bosses, daily fight counts and practice progress into the stage part of
 * the snapshot, and builds the trials a new role starts with. StartingTrials fills the
 * spreadBosses map that AddTo later sends.
 */
#include "RoleTrials.h"

#include "SampleWorld.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

constexpr int32_t kDemonKind = 9;
constexpr int32_t kSpreadKind = 10;
constexpr int32_t kFirstStar = 2;
constexpr int32_t kMostStars = 3;

}  // namespace

void RoleTrials::AddTo(pb::SCHumanDetailInfo& info) const {
  pb::StagePB* stage = info.mutable_stage();
  for (const auto& [id, boss] : spreadBosses) {
    pb::SpreadPB* spread = stage->add_spread();
    spread->set_id(id);
    spread->set_stageid(boss.stageId);
    spread->set_star(boss.star);
  }
  // Also at 0, so the day's refresh tells a new day's counts.
  for (const auto& [kind, used] : {std::pair{kDemonKind, demonUsed}, std::pair{kSpreadKind, spreadUsed}}) {
    pb::DungeonPB* dungeon = stage->add_dungeon();
    dungeon->set_type(static_cast<pb::EStageType>(kind));
    dungeon->set_num(used);
  }
  // An idle role that has reported no stage gets no practice record at all; an open run is sent
  // even while lastStage is still 0.
  if (practice.lastStage == 0 && practice.status == RolePractice::kIdle) return;
  pb::PracticePB* record = stage->mutable_practice();
  record->set_id(practice.lastStage);
  record->set_score(practice.score);
  record->set_status(practice.status);
  record->set_diff(static_cast<pb::EAdventureDiff>(practice.diff));
  for (const auto& [diff, score] : practice.best) {
    pb::PracticeScorePB* best = record->add_maxscore();
    best->set_diff(static_cast<pb::EAdventureDiff>(diff));
    best->set_maxscore(score);
  }
}

RoleTrials StartingTrials(const SampleWorld& world) {
  RoleTrials trials;
  int32_t id = 1;
  int32_t star = kFirstStar;
  for (const PlayStage* stage : world.plays.OfKind(kSpreadKind)) {
    trials.spreadBosses[id++] = {stage->id, star};
    // Grades alternate along the stage list: bosses 1, 2, 3 and 4 get 2, 3, 2 and 3 stars.
    star = star < kMostStars ? star + 1 : kFirstStar;
  }
  return trials;
}

}  // namespace sandbox
