#pragma once

#include <cstdint>
#include <vector>

#include "data/QuillData.h"
#include "data/records/RankInfoData.h"

class GodSlainCsvData;

// One wild boss and the player's part in it, keyed by the boss id. The panel
// rebuilds the whole table. Main thread only.
class WildBossData : public QuillData {
 public:
  int32_t Id = 0;
  const GodSlainCsvData* godSlainCsvData = nullptr;
  int64_t curHp = 0;
  int32_t status = 0;
  bool End = false;
  int64_t reviveTime = 0;
  int64_t cdTime = 0;
  int64_t killedCdTime = 0;
  bool Live = false;
  bool attack = false;
  std::vector<RankInfoData> listRank;
  std::vector<RankInfoData> listHistory;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
