#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/QuillData.h"
#include "data/records/RankInfoData.h"

// The world boss and the player's part in it. The panel stores it under the
// boss id; every later world-boss message works on the record under key 1.
// Main thread only.
class WorldBossData : public QuillData {
 public:
  static constexpr int32_t kUpdatedKey = 1;

  int32_t Id = 0;
  int32_t BossLv = 0;
  int64_t BossHp = 0;
  int32_t Rank = 0;
  int64_t totalHurt = 0;
  int64_t cdTime = 0;
  int32_t reviveNum = 0;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int32_t joinNum = 0;
  bool Live = false;
  // (player name, damage) in message order.
  std::vector<std::pair<std::string, int64_t>> dicBossRoll;
  // The final blow first (Id 0), then the ranking (Id = rank + 1).
  std::vector<RankInfoData> listRank;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
