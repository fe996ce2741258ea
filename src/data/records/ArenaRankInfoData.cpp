/*
 * Builds an arena record from a server entry, refusing ranks the key scheme cannot hold.
 */
#include "data/records/ArenaRankInfoData.h"

#include "proto/client/Arena.pb.h"

std::optional<ArenaRankInfoData> ArenaRankInfoData::FromArena(const com::halcyon::protomsg::ArenaPB& entry,
                                                              bool opponent, int32_t myRank, int64_t ownRoleId) {
  if (entry.rank() < 1 || entry.rank() > kMaxRank) return std::nullopt;
  ArenaRankInfoData data;
  if (entry.has_baseinfo()) data.CopyBaseInfo(entry.baseinfo());
  // Rank 5 gets key 10005 as an opponent and key 5 on the leaderboard.
  data.Id = opponent ? entry.rank() + kOpponentKeyBase : entry.rank();
  data.rankVal = entry.score();
  // Without base info roleId was not filled from the entry, so only the rank can decide.
  data.IsSelf = entry.rank() == myRank || (entry.has_baseinfo() && data.roleId == ownRoleId);
  return data;
}
