#pragma once

#include <cstdint>
#include <optional>

#include "data/QuillData.h"
#include "data/records/RankPlayerFields.h"

namespace com::halcyon::protomsg {
class ArenaPB;
}

// One arena entry: a leaderboard place (keyed by the rank) or one of the
// player's opponents (keyed by the rank plus kOpponentKeyBase, so that both
// lists live in one table). The key scheme holds ranks 1 to kMaxRank; the
// windows show an opponent's rank as its key modulo kOpponentKeyBase.
// deifyLv is not sent for arena entries. Main thread only.
class ArenaRankInfoData : public QuillData, public RankPlayerFields {
 public:
  static constexpr int32_t kOpponentKeyBase = 10000;
  static constexpr int32_t kMaxRank = kOpponentKeyBase - 1;

  int32_t Id = 0;
  int32_t rankVal = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  // Nothing for a rank outside 1 to kMaxRank: its key would fall among the
  // other list's keys, show another rank, or not exist at all.
  [[nodiscard]] static std::optional<ArenaRankInfoData> FromArena(const com::halcyon::protomsg::ArenaPB& entry,
                                                                  bool opponent, int32_t myRank, int64_t ownRoleId);
};
