#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class BuffSvrData;
class StageCsvData;
class StageSvrData;

// The tower window's decisions, drawn from the tower record and the numbers
// the tables give: which layer is fought next, which of challenge, reset and
// sweep are offered, how many resets a day are allowed and what a reset
// costs. Pure; any thread.
namespace TowerRules {

constexpr int32_t kFirstLayer = 10001;
constexpr int32_t kTopLayer = 10100;
// A layer's stage id is this plus its number.
constexpr int32_t kLayerBase = 10000;
// Sweep covers the layers up to this many below the best layer reached.
constexpr int32_t kSweepMargin = 6;
// What a reset costs before any layer of the run is cleared.
constexpr int32_t kResetCostWithoutLayers = 50;
// The activity buff's row whose value adds resets.
constexpr int32_t kResetBuffId = 18;

// What the window shows for one record.
struct TowerView {
  // The layer the challenge button fights.
  int32_t curStageId = 0;
  bool challenge = false;
  // The resets-left text and the Reset button, together.
  bool reset = false;
  std::string leftReset;
  bool sweep = false;
  std::string sweepLabel;
};

// nextOfCleared: the `nextStage` of the cleared layer's row (0 or less on
// the top layer and when the row is missing). allowedResets: the resets a
// day, or nothing when the tables do not say, which offers no reset.
[[nodiscard]] TowerView Derive(const StageSvrData& record, int32_t nextOfCleared,
                               std::optional<int32_t> allowedResets);

// Resets a day: the constant, one for each running card, and the value of
// the first row of the running activity buff with the reset buff's id.
[[nodiscard]] int32_t AllowedResets(int32_t constant, bool monthCard, bool yearCard, const BuffSvrData* activity);

// The sum of `resetcost` over the tower rows up to the cleared layer, or the
// flat cost while no layer of the run is cleared.
[[nodiscard]] int32_t ResetCost(int32_t clearedStage, std::span<const StageCsvData* const> towerRows);

// "扫荡" current layer "-" last swept layer "层".
[[nodiscard]] std::string SweepLabel(int32_t curStageId, int32_t maxLayer);

[[nodiscard]] constexpr int32_t LayerOf(int32_t stageId) { return stageId % kLayerBase; }

}  // namespace TowerRules
