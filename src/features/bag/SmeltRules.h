#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class EquipSvrData;
class SmeltCsvData;

// The smelting window's pure rules: which materials and pieces are offered,
// the steps of a staked amount, the shown success rate and the coin costs.
// Costs are 64-bit so large stakes cannot overflow. No state; any thread.
namespace SmeltRules {

inline constexpr int32_t kMaterialTab = 1;
inline constexpr int32_t kEquipTab = 2;
inline constexpr int32_t kSmallStep = 10;
inline constexpr int32_t kLargeStep = 100;
inline constexpr int64_t kCoinPerUnit = 3000;
inline constexpr int64_t kMaterialBaseCost = 50000;
inline constexpr int64_t kCoinPerLevel = 10000;
inline constexpr int64_t kEquipBaseCost = 800000;
inline constexpr int32_t kMostRate = 100;
inline constexpr std::size_t kMostTicked = 5;
inline constexpr int32_t kRatePerPiece = 20;
inline constexpr int32_t kProductTemplate = 220002;
// Pieces this many levels below the player are still offered.
inline constexpr int32_t kLevelsBelow = 10;
inline constexpr int32_t kLeastQuality = 6;
inline constexpr int32_t kSmeltMaterials = 2;
inline constexpr int32_t kSmeltEquipment = 0;

inline constexpr int32_t kConfirmText = 10019;
inline constexpr int32_t kNotEnoughCoinText = 10030;
inline constexpr int32_t kStepBelowStakeText = 10039;
inline constexpr int32_t kNotEnoughMaterialsText = 10040;
inline constexpr int32_t kNotOpenText = 10085;
inline constexpr int32_t kFailedText = 10110;
inline constexpr int32_t kNothingStakedText = 10111;
inline constexpr int32_t kNothingTickedText = 10112;
inline constexpr int32_t kTooManyTickedText = 10113;

// The held count of a material's stack, nothing without one.
using HeldOf = std::function<std::optional<int64_t>(int32_t csvId)>;

// The rows whose material is held at least Scale times, by Id.
[[nodiscard]] std::vector<const SmeltCsvData*> Listed(const std::vector<const SmeltCsvData*>& rows,
                                                      const HeldOf& held);

// One row's share: Prob × staked / Scale rounded down; 0 for a Scale of 0.
[[nodiscard]] int64_t Share(const SmeltCsvData& row, int64_t staked);
struct Stake {
  const SmeltCsvData* row = nullptr;
  int32_t staked = 0;
};
// The shown rate: the sum of the shares, at most 100.
[[nodiscard]] int32_t RateOf(std::span<const Stake> stakes);
// 3000 per staked unit, plus 50000 when anything is staked.
[[nodiscard]] int64_t MaterialCost(std::span<const Stake> stakes);
[[nodiscard]] int64_t EquipCost(int32_t playerLevel);

// A step of delta (negative to take away) from staked with held units: the
// new amount, or the tip that refuses it.
struct StepResult {
  int32_t staked = 0;
  int32_t refusedText = 0;
};
[[nodiscard]] StepResult StepOf(int32_t staked, int64_t held, int32_t delta);
// Whether the step's button is shown normal rather than greyed.
[[nodiscard]] bool StepPossible(int32_t staked, int64_t held, int32_t delta);

// A piece is offered when it is in no loadout, unlocked, at most ten levels
// below the player, of the top quality and ordinary or deify equipment.
[[nodiscard]] bool Eligible(const EquipSvrData& piece, int32_t playerLevel, const std::vector<int32_t>& teamIds);
// The equipment grid's height: 193 per row of five less 10 from four rows,
// else 660.
[[nodiscard]] float GridHeight(std::size_t pieces);

// Ticks (choose) or unticks the piece in the list; true when it is ticked
// afterwards. A tick beyond five is refused (refused set).
struct TickResult {
  bool ticked = false;
  bool refused = false;
};
[[nodiscard]] TickResult Tick(std::vector<std::shared_ptr<EquipSvrData>>& ticked,
                              const std::shared_ptr<EquipSvrData>& piece, bool choose);

}  // namespace SmeltRules
