/*
 * Copies a role's tower, dungeon and offline state into protocol messages without changing the
 * role. AddTo fills the full snapshot and takes its offline part from OfflineRewardOf, so the
 * snapshot and a separate offline message agree.
 */
#include "RoleStagePlays.h"

#include "proto/client/Human.pb.h"
#include "proto/client/OfflineReward.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

void RoleStagePlays::AddTo(pb::SCHumanDetailInfo& info) const {
  pb::AbyssPB* abyss = info.mutable_stage()->mutable_abyss();
  abyss->set_id(tower.stageId);
  abyss->set_maxlayer(tower.maxLayer);
  abyss->set_resetnum(tower.resetNum);
  abyss->set_revivenum(tower.reviveNum);
  abyss->set_result(tower.alive);
  // Entries are appended in ascending order of kind, so a snapshot that already held dungeons
  // would keep them as well.
  for (const auto& [kind, counters] : dungeons) {
    pb::DungeonPB* dungeon = info.mutable_stage()->add_dungeon();
    dungeon->set_type(static_cast<pb::EStageType>(kind));
    dungeon->set_num(counters.num);
    for (int32_t stageId : counters.stageIds) dungeon->add_stageids(stageId);
  }
  *info.mutable_offlinereward() = OfflineRewardOf();
}

pb::OfflineReward RoleStagePlays::OfflineRewardOf() const {
  pb::OfflineReward reward;
  for (const auto& [track, level] : offline) {
    pb::OfflineLevelData* entry = reward.add_leveldata();
    entry->set_id(track);
    entry->set_level(level);
  }
  // The first duration is experience and the second coin; the order matters to the reader of the
  // message.
  reward.set_duration1(away.expMinutes);
  reward.set_duration2(away.coinMinutes);
  return reward;
}

}  // namespace sandbox
