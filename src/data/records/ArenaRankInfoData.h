#pragma once

#include <cstdint>

#include "data/QuillData.h"
#include "data/records/RankPlayerFields.h"

namespace com::halcyon::protomsg {
class ArenaPB;
}

// One arena entry: a leaderboard place (keyed by the rank) or one of the
// player's opponents (keyed by the rank plus kOpponentKeyBase, so that both
// lists live in one table). deifyLv is not sent for arena entries. Main thread
// only.
class ArenaRankInfoData : public QuillData, public RankPlayerFields {
 public:
  static constexpr int32_t kOpponentKeyBase = 10000;

  int32_t Id = 0;
  int32_t rankVal = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  [[nodiscard]] static ArenaRankInfoData FromArena(const com::halcyon::protomsg::ArenaPB& entry, bool opponent,
                                                   int32_t myRank, int64_t ownRoleId);
};
