#include "features/stages/TowerRules.h"

#include "data/records/BuffSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/StageCsvData.h"

namespace TowerRules {

TowerView Derive(const StageSvrData& record, int32_t nextOfCleared, std::optional<int32_t> allowedResets) {
  TowerView view;
  if (record.StageId != 0) {
    const bool goesOn = record.Continue && nextOfCleared > 0;
    view.curStageId = goesOn ? nextOfCleared : record.StageId;
    view.challenge = goesOn;
  } else {
    view.curStageId = kFirstLayer;
    view.challenge = record.Continue;
  }
  if (allowedResets) {
    const int32_t allowed = *allowedResets;
    view.leftReset = record.ResetNum < allowed ? std::to_string(allowed - record.ResetNum) : "0";
    view.reset = (!record.Continue || record.StageId == kTopLayer) && record.ResetNum < allowed;
  }
  view.sweep = record.Continue && view.curStageId < record.MaxLayer - kSweepMargin;
  view.sweepLabel = SweepLabel(view.curStageId, record.MaxLayer);
  return view;
}

int32_t AllowedResets(int32_t constant, bool monthCard, bool yearCard, const BuffSvrData* activity) {
  int32_t allowed = constant + (monthCard ? 1 : 0) + (yearCard ? 1 : 0);
  if (!activity || !activity->State) return allowed;
  for (const BuffCsvData* row : activity->activityBuff) {
    if (row && row->Id == kResetBuffId) return allowed + row->lowerlimit;
  }
  return allowed;
}

int32_t ResetCost(int32_t clearedStage, std::span<const StageCsvData* const> towerRows) {
  if (clearedStage <= 0) return kResetCostWithoutLayers;
  int32_t cost = 0;
  for (const StageCsvData* row : towerRows) {
    if (row && row->Id <= clearedStage) cost += row->resetcost;
  }
  return cost;
}

std::string SweepLabel(int32_t curStageId, int32_t maxLayer) {
  return "扫荡" + std::to_string(LayerOf(curStageId)) + "-" + std::to_string(LayerOf(maxLayer - kSweepMargin)) + "层";
}

}  // namespace TowerRules
