#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/OrderedMap.h"

class DeifyAttributeCsvData;

// The deify windows' decisions apart from their controls: the unlock cost,
// the reset price, an attribute's level and texts, and what the confirm
// button does with an allocation. Stateless; main thread (the constants
// come from the store).
namespace DeifyRules {

// Each level of an attribute costs this many deify points.
inline constexpr int32_t kPointsPerLevel = 10;
inline constexpr int32_t kUnlockCells = 8;
inline constexpr int32_t kUnlockCostConstant = 12;
inline constexpr int32_t kResetPriceConstant = 13;
inline constexpr const char* kDefaultResetPrice = "300";
inline constexpr int32_t kMaterialsShortText = 10040;
inline constexpr int32_t kResetDoneText = 10067;
inline constexpr int32_t kHelpRow = 14;
inline constexpr const char* kNoPoints = "封神点不足";
inline constexpr const char* kNothingAllocated = "请分配封神点";
inline constexpr const char* kNothingToReset = "未分配封神点";
inline constexpr const char* kUnlocked = "封神成功";
inline constexpr const char* kAllocated = "加点成功";

// The track is unlocked once the server gave the player a deify level.
[[nodiscard]] constexpr bool Unlocked(int32_t deifylevel) { return deifylevel > 0; }

// The item and count pairs of the unlock cost; more pairs than cells are
// cut to the cells and logged, and a cell that does not parse is logged and
// costs nothing.
[[nodiscard]] std::vector<std::pair<int32_t, int32_t>> UnlockCost();
// The reset price as the constant writes it.
[[nodiscard]] std::string ResetPrice();

// Stored value over the value of one level; 0 without a value or a level
// value.
[[nodiscard]] int32_t Level(const OrderedMap<int32_t, int32_t>& dicDeify, const DeifyAttributeCsvData& row);
// "<name>+<total>" for the level: flat values whole, percentages in
// hundredths shown as their shortest decimal with "%".
[[nodiscard]] std::string AttributeText(const DeifyAttributeCsvData& row, int32_t level);
// The value one level adds.
[[nodiscard]] std::string PointText(const DeifyAttributeCsvData& row);
// "等级<stored>" with the levels added in this allocation in green.
[[nodiscard]] std::string LevelText(int32_t chosen, int32_t changeNum);

[[nodiscard]] constexpr bool CanAdd(int32_t maxPoint) { return maxPoint >= kPointsPerLevel; }

enum class Confirm { NoPoints, NothingAllocated, Send };
[[nodiscard]] Confirm Decide(int32_t deify, const std::vector<std::pair<int32_t, int32_t>>& change);

}  // namespace DeifyRules
