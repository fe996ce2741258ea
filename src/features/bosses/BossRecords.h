#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "data/records/RankInfoData.h"

class WildBossData;
class WorldBossData;
namespace com::halcyon::protomsg {
class HumanRankInfoPB;
class WildBossPB;
class WorldBossRollPB;
}  // namespace com::halcyon::protomsg

// Copies of the boss records for the boss listener to change before it
// stores them, and the row conversions its replies share. Main thread.
namespace BossRecords {

using RankRows = google::protobuf::RepeatedPtrField<com::halcyon::protomsg::HumanRankInfoPB>;
using Rolls = google::protobuf::RepeatedPtrField<com::halcyon::protomsg::WorldBossRollPB>;

// A copy of the world boss record, or nothing when none is stored.
[[nodiscard]] std::shared_ptr<WorldBossData> EditWorldBoss();
// A copy of the wild boss record of the id, or nothing.
[[nodiscard]] std::shared_ptr<WildBossData> EditWildBoss(int32_t bossId);
// The rows of a boss ranking or kill history, places stored 1-based.
[[nodiscard]] std::vector<RankInfoData> Ranking(const RankRows& rows);
void SetRolls(WorldBossData& boss, const Rolls& rolls);
// The player's own 1-based place from the server's 0-based rank; 0 (not
// ranked) for a negative rank or one with no next number.
[[nodiscard]] int32_t OwnPlace(int32_t rank);
// The state fields of one boss as a one-boss reply sets them: cooldowns
// cleared, End when dead, the table row looked up again.
void SetState(WildBossData& boss, const com::halcyon::protomsg::WildBossPB& state);

}  // namespace BossRecords
