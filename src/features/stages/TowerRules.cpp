/*
 * Turns the tower record and table values into what the window shows and charges. Derive picks the
 * layer first, because the sweep check and its label both start from it. AllowedResets supplies
 * the limit Derive compares with, and ResetCost stands apart, used when a reset is asked for.
 */
#include "features/stages/TowerRules.h"

#include "data/ServerBounds.h"
#include "data/records/BuffSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/StageCsvData.h"

namespace TowerRules {
namespace {

// Counts from the server and values of the tables may be anything: sums and
// differences are taken in 64 bits (and held at what 32 bits show).

// The last layer a sweep covers, kSweepMargin below the best layer reached.
int64_t LastSwept(int32_t maxLayer) { return int64_t{maxLayer} - kSweepMargin; }

}  // namespace

TowerView Derive(const StageSvrData& record, int32_t nextOfCleared, std::optional<int32_t> allowedResets) {
  TowerView view;
  // StageId 0 means no layer cleared yet. Otherwise a living run moves on: cleared 10012 with next
  // 10013 fights 10013, while an ended run, or one without a next layer, stays on the cleared one
  // with no challenge.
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
    view.leftReset = record.ResetNum < allowed ? std::to_string(int64_t{allowed} - record.ResetNum) : "0";
    // A reset needs a finished run, by defeat or by the top layer, as well as a reset left.
    view.reset = (!record.Continue || record.StageId == kTopLayer) && record.ResetNum < allowed;
  }
  // Strict, so a sweep covers at least two layers: with a best of 10030 the last swept is 10024,
  // and 10023 may sweep but 10024 may not.
  view.sweep = record.Continue && view.curStageId < LastSwept(record.MaxLayer);
  view.sweepLabel = SweepLabel(view.curStageId, record.MaxLayer);
  return view;
}

int32_t AllowedResets(int32_t constant, bool monthCard, bool yearCard, const BuffSvrData* activity) {
  // A constant of 1, one card and a buff value of 2 allow 4 resets.
  const int64_t allowed = int64_t{constant} + (monthCard ? 1 : 0) + (yearCard ? 1 : 0);
  if (!activity || !activity->State) return ServerBounds::Held32(allowed);
  for (const BuffCsvData* row : activity->activityBuff) {
    if (row && row->Id == kResetBuffId) return ServerBounds::Held32(allowed + row->lowerlimit);
  }
  return ServerBounds::Held32(allowed);
}

int32_t ResetCost(int32_t clearedStage, std::span<const StageCsvData* const> towerRows) {
  if (clearedStage <= 0) return kResetCostWithoutLayers;
  int64_t cost = 0;
  for (const StageCsvData* row : towerRows) {
    // Costs add up over the cleared layers, whatever the rows' order: 5 on each of three layers
    // makes 15.
    if (row && row->Id <= clearedStage) cost += row->resetcost;
  }
  return ServerBounds::Held32(cost);
}

std::string SweepLabel(int32_t curStageId, int32_t maxLayer) {
  return "扫荡" + std::to_string(LayerOf(curStageId)) + "-" + std::to_string(LastSwept(maxLayer) % kLayerBase) + "层";
}

}  // namespace TowerRules
