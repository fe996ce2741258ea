#pragma once

#include <cstdint>
#include <optional>

#include "data/QuillData.h"
#include "data/records/RankPlayerFields.h"

namespace com::halcyon::protomsg {
class HumanRankInfoPB;
}

// One ranking entry: of a leaderboard (stored), or of a boss ranking (held by
// the boss record). An entry without base info keeps empty player columns.
// Main thread only.
class RankInfoData : public QuillData, public RankPlayerFields {
 public:
  static constexpr int32_t kLeaderboardKeyStep = 10000;
  // The tower leaderboard packs the floor into the score's last four digits.
  static constexpr int32_t kTowerScoreModulo = 10000;

  int32_t Id = 0;
  int64_t rankVal = 0;
  int32_t deifyLvVal = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  // rankType is the leaderboard (0 level, 1 tower); myRank the player's own
  // rank from the same message. Nothing for a negative kind or place, or one
  // whose key would not fall inside its own leaderboard's ten thousand.
  [[nodiscard]] static std::optional<RankInfoData> FromLeaderboard(
      const com::halcyon::protomsg::HumanRankInfoPB& entry, int32_t rankType, int32_t myRank, int64_t ownRoleId);
  // Nothing for a negative place or one with no next number.
  [[nodiscard]] static std::optional<RankInfoData> FromBossRanking(
      const com::halcyon::protomsg::HumanRankInfoPB& entry, int64_t ownRoleId);
};
