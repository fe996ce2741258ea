/*
 * Gives the boss listener private copies of the boss records and turns reply rows into record
 * form. A caller takes a copy from EditWorldBoss or EditWildBoss, may fill it with SetRolls or
 * SetState, and stores it itself, as nothing here writes to the store.
 */
#include "features/bosses/BossRecords.h"

#include <limits>

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/GodSlainCsvData.h"
#include "proto/client/Rank.pb.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace pb = com::halcyon::protomsg;

namespace BossRecords {

// Null must be checked before use. The stored record itself is const and stays untouched until the
// caller stores the copy.
std::shared_ptr<WorldBossData> EditWorldBoss() {
  const WorldBossData* stored = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
  return stored ? std::make_shared<WorldBossData>(*stored) : nullptr;
}

std::shared_ptr<WildBossData> EditWildBoss(int32_t bossId) {
  const WildBossData* stored = DataManager::Get<WildBossData>(RecordKey::Int(bossId));
  return stored ? std::make_shared<WildBossData>(*stored) : nullptr;
}

// A row that cannot be converted is logged and left out, so the list may be shorter than the reply
// and an index in it is not a place.
std::vector<RankInfoData> Ranking(const RankRows& rows) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int64_t ownRoleId = user ? user->roleId : 0;
  std::vector<RankInfoData> list;
  for (const pb::HumanRankInfoPB& row : ServerBounds::First(rows, ServerBounds::kRankPlaces, "排名", "BossRecords")) {
    if (auto entry = RankInfoData::FromBossRanking(row, ownRoleId)) {
      list.push_back(std::move(*entry));
    } else {
      Debuger::LogWarning("boss ranking: a row with place " + std::to_string(row.rank()) + " has no place to show; skipped");
    }
  }
  return list;
}

// Rank 0 gives 1 and rank 4 gives 5. The largest int32 is excluded because adding 1 would
// overflow.
int32_t OwnPlace(int32_t rank) {
  return rank < 0 || rank == std::numeric_limits<int32_t>::max() ? 0 : rank + 1;
}

void SetRolls(WorldBossData& boss, const Rolls& rolls) {
  boss.dicBossRoll.clear();
  for (const pb::WorldBossRollPB& roll : rolls) boss.dicBossRoll.emplace_back(roll.name(), roll.damage());
}

// Overwrites only these fields; the rest keep the copy's values. A stamp of 0 means no wait to
// BossRules::WildChallenge.
void SetState(WildBossData& boss, const pb::WildBossPB& state) {
  boss.Id = state.bossid();
  boss.godSlainCsvData = DataManager::Get<GodSlainCsvData>(RecordKey::Int(state.bossid()));
  boss.curHp = state.bosscurrhp();
  boss.status = state.status();
  boss.reviveTime = state.revivetime();
  boss.cdTime = 0;
  boss.killedCdTime = 0;
  boss.End = state.status() == 0;
}

}  // namespace BossRecords
