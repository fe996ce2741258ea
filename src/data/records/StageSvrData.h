#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/OrderedMap.h"
#include "data/QuillData.h"
#include "data/records/RankDetailData.h"

// The progress and fight set-up of one stage kind, keyed by the kind. Which
// fields a kind uses is the business of the listener that fills it; unused
// fields stay at their defaults. Main thread only.
class StageSvrData : public QuillData {
 public:
  static constexpr int32_t EST_Adventure = 1;
  static constexpr int32_t EST_DungeonCommon = 2;
  static constexpr int32_t EST_DungeonTrial = 3;
  static constexpr int32_t EST_DungeonDaily = 4;
  static constexpr int32_t EST_Abyss = 5;
  static constexpr int32_t EST_Demon = 9;
  // Spread-boss challenges: ChallNum counts the ones used.
  static constexpr int32_t EST_Spread = 10;
  static constexpr int32_t EST_Practice = 11;
  // A spread boss met in adventures is kept under this base plus its id.
  static constexpr int32_t kSpreadBossBase = 1000;
  static constexpr int32_t kTreasureFight = 2000;
  // The key of the spread boss with this id; nothing for an id whose key
  // would leave the spread bosses' range and land on a record of another kind
  // (-999 would be the adventure record, 1000 the treasure fight).
  [[nodiscard]] static constexpr std::optional<int32_t> SpreadBossKey(int64_t id) {
    if (id < 0 || id >= kTreasureFight - kSpreadBossBase) return std::nullopt;
    return static_cast<int32_t>(kSpreadBossBase + id);
  }
  static constexpr int32_t kRandomEventTreasureFight = 2100;
  static constexpr int32_t kWorldBossFight = 8000;
  static constexpr int32_t kWildBossFight = 8100;
  static constexpr int32_t kArenaFight = 9000;

  int32_t Id = 0;
  int32_t StageId = 0;
  int32_t lastStage = 0;
  int64_t FinishTime = 0;
  int32_t curStageId = 0;
  int32_t Diff = 0;
  int32_t continuNums = 0;
  int32_t randomEventType = 0;
  int32_t MaxLayer = 0;
  int32_t ResetNum = 0;
  int64_t ResetTime = 0;
  int32_t ReviveNum = 0;
  int64_t ReviveTime = 0;
  bool Continue = false;
  int32_t ChallNum = 0;
  int64_t ChallTime = 0;
  // Pet id to the buff ids granted for this fight.
  OrderedMap<int32_t, std::vector<int32_t>> dicPetBuff;
  std::vector<int32_t> dicPetBuff2;
  int32_t Star = 0;
  int32_t Status = 0;
  // Practice difficulty to best score.
  std::map<int32_t, int32_t> dicScore;
  int32_t Score = 0;
  // Reward rows (see DataHelper::RewardRow); absent when there is no drop.
  std::optional<std::vector<std::vector<int32_t>>> Drop;
  int64_t randomCode = 0;
  std::vector<int32_t> listStageId;
  // Arena fights only: the opponent.
  std::optional<RankDetailData> pvpChallenger;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
