/*
 * Works out what the smelting window offers, allows and charges. StepOf and StepPossible make the
 * same comparisons, one for the press and one for the greying, so they have to change together.
 * RateOf and MaterialCost take the same stakes, which keeps the shown rate and cost on one
 * selection.
 */
#include "features/bag/SmeltRules.h"

#include <algorithm>

#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SmeltCsvData.h"

namespace SmeltRules {
namespace {

constexpr int32_t kOrdinaryEquipment = 1;
constexpr int32_t kDeifyEquipment = 5;
constexpr std::size_t kPerRow = 5;
constexpr std::size_t kTallRows = 4;
constexpr float kRowHeight = 193;
constexpr float kRowGap = 10;
constexpr float kShortGrid = 660;

}  // namespace

std::vector<const SmeltCsvData*> Listed(const std::vector<const SmeltCsvData*>& rows, const HeldOf& held) {
  std::vector<const SmeltCsvData*> listed;
  for (const SmeltCsvData* row : rows) {
    if (!row) continue;
    const std::optional<int64_t> count = held(row->Id);
    // A material without a stack is left out even if Scale is 0; a stack with a count of 0 would
    // pass then.
    if (count && *count >= row->Scale) listed.push_back(row);
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const SmeltCsvData* a, const SmeltCsvData* b) { return a->Id < b->Id; });
  return listed;
}

int64_t Share(const SmeltCsvData& row, int64_t staked) {
  if (row.Scale <= 0) return 0;
  // Multiplying first keeps small shares: Prob 7, Scale 20 and 10 staked give 70 / 20 = 3, while 7
  // / 20 first would give 0.
  return static_cast<int64_t>(row.Prob) * staked / row.Scale;
}

int32_t RateOf(std::span<const Stake> stakes) {
  int64_t rate = 0;
  for (const Stake& stake : stakes) {
    // Each share is rounded down before the sum, so two rows worth 3.5 each give 6, not 7.
    if (stake.row) rate += Share(*stake.row, stake.staked);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(rate, 0, kMostRate));
}

int64_t MaterialCost(std::span<const Stake> stakes) {
  int64_t units = 0;
  for (const Stake& stake : stakes) units += std::max(0, stake.staked);
  // The base cost is added once, however many rows are staked: 10 and 20 units cost 30 × 3000 +
  // 50000 = 140000.
  return units > 0 ? units * kCoinPerUnit + kMaterialBaseCost : 0;
}

int64_t EquipCost(int32_t playerLevel) { return static_cast<int64_t>(playerLevel) * kCoinPerLevel + kEquipBaseCost; }

StepResult StepOf(int32_t staked, int64_t held, int32_t delta) {
  if (delta < 0) {
    // A step is refused whole, never shortened: with 5 staked, -10 is refused and the 5 stay.
    if (staked < -delta) return {staked, kStepBelowStakeText};
    return {staked + delta, 0};
  }
  if (held < static_cast<int64_t>(staked) + delta) return {staked, kNotEnoughMaterialsText};
  return {staked + delta, 0};
}

bool StepPossible(int32_t staked, int64_t held, int32_t delta) {
  if (delta < 0) return staked >= -delta;
  return held - staked >= delta;
}

bool Eligible(const EquipSvrData& piece, int32_t playerLevel, const std::vector<int32_t>& teamIds) {
  if (std::find(teamIds.begin(), teamIds.end(), piece.Id) != teamIds.end()) return false;
  if (piece.isLock || piece.Level < int64_t{playerLevel} - kLevelsBelow || piece.quality < kLeastQuality) return false;
  return piece.EquipCsv &&
         (piece.EquipCsv->equiptype == kOrdinaryEquipment || piece.EquipCsv->equiptype == kDeifyEquipment);
}

float GridHeight(std::size_t pieces) {
  // Rounds up to full rows: 16 pieces give 20 / 5 = 4 rows and 4 × 193 - 10 = 762, while 15 give 3
  // rows and the fixed 660.
  const std::size_t rows = (pieces + kPerRow - 1) / kPerRow;
  return rows >= kTallRows ? static_cast<float>(rows) * kRowHeight - kRowGap : kShortGrid;
}

TickResult Tick(std::vector<std::shared_ptr<EquipSvrData>>& ticked, const std::shared_ptr<EquipSvrData>& piece,
                bool choose) {
  if (!piece) return {};
  const auto same = [&](const std::shared_ptr<EquipSvrData>& held) { return held && held->Id == piece->Id; };
  if (!choose) {
    std::erase_if(ticked, same);
    return {};
  }
  // Tested before the limit, so that ticking a listed piece again is not refused when the list is
  // full.
  if (std::any_of(ticked.begin(), ticked.end(), same)) return {true, false};
  if (ticked.size() >= kMostTicked) return {false, true};
  ticked.push_back(piece);
  return {true, false};
}

}  // namespace SmeltRules
