#include "data/records/RankInfoData.h"

#include <limits>

#include "proto/client/Rank.pb.h"

namespace {

RankInfoData WithBaseInfo(const com::halcyon::protomsg::HumanRankInfoPB& entry) {
  RankInfoData data;
  if (entry.has_baseinfo()) {
    data.CopyBaseInfo(entry.baseinfo());
    data.deifyLv = entry.baseinfo().deifylevel();
  }
  return data;
}

}  // namespace

std::optional<RankInfoData> RankInfoData::FromLeaderboard(const com::halcyon::protomsg::HumanRankInfoPB& entry,
                                                          int32_t rankType, int32_t myRank, int64_t ownRoleId) {
  // The key holds the kind in its ten-thousands and the place below them: a
  // place or kind that does not fit would file the entry under another
  // leaderboard, or wrap.
  constexpr int32_t kMaxType = (std::numeric_limits<int32_t>::max() - kLeaderboardKeyStep) / kLeaderboardKeyStep;
  if (rankType < 0 || rankType > kMaxType || entry.rank() < 0 || entry.rank() > kLeaderboardKeyStep - 2) {
    return std::nullopt;
  }
  RankInfoData data = WithBaseInfo(entry);
  data.Id = rankType * kLeaderboardKeyStep + entry.rank() + 1;
  // Leaderboard scores are 32-bit values sent in a 64-bit field.
  const auto score = static_cast<int32_t>(entry.score());
  data.rankVal = rankType == com::halcyon::protomsg::EHRT_Tower ? score % kTowerScoreModulo : score;
  if (rankType == com::halcyon::protomsg::EHRT_Level) data.deifyLvVal = static_cast<int32_t>(entry.score2());
  data.IsSelf = (entry.has_baseinfo() && data.roleId == ownRoleId) || entry.rank() == myRank;
  return data;
}

std::optional<RankInfoData> RankInfoData::FromBossRanking(const com::halcyon::protomsg::HumanRankInfoPB& entry,
                                                          int64_t ownRoleId) {
  if (entry.rank() < 0 || entry.rank() == std::numeric_limits<int32_t>::max()) return std::nullopt;
  RankInfoData data = WithBaseInfo(entry);
  data.Id = entry.rank() + 1;
  data.rankVal = entry.score();
  data.IsSelf = entry.has_baseinfo() && data.roleId == ownRoleId;
  return data;
}
