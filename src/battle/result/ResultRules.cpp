/*
 * Answers questions about a finished fight from plain values, without touching windows or
 * controls. ChoosePanels turns stage id, result, row and scene into panel flags, the two height
 * functions share one row count, and the readers unpack boxed arguments. A wrong argument type is
 * reported by the return value and does not throw.
 */
#include "battle/result/ResultRules.h"

#include <limits>
#include <string_view>

#include "data/DataHelperCells.h"
#include "data/DataParseError.h"
#include "data/tables/StageCsvData.h"

namespace ResultRules {

namespace {

constexpr float kRowHeight = 138;
constexpr float kOneRowFrame = 280;
constexpr float kOneRowGrid = 150;
constexpr float kGridGap = 20;
constexpr float kFrameMargin = 150;
constexpr float kTallestGrid = 394;
constexpr float kTallestFrame = 564;
constexpr float kPracticeOneRowGrid = 110;
constexpr float kPracticeGridGap = 28;
// An unranked player's previous rank, just below the leaderboard.
constexpr int32_t kUnrankedPrevious = 101;

// Rounds up: 4 icons give 7 / 4 = 1 row, 5 give 8 / 4 = 2. Zero or a negative count gives 0.
int32_t RowsOf(int32_t icons) { return icons <= 0 ? 0 : (icons + kIconsPerRow - 1) / kIconsPerRow; }

}  // namespace

Panels ChoosePanels(int32_t stageId, int32_t result, const StageCsvData* row, eFightScene scene) {
  const bool practice = row && row->Type == kPracticeStageType;
  // Leaves practice out, so a practice row never raises the ordinary win or loss flag.
  const bool stage = row && !practice;
  const bool treasure = stageId == kTreasureHuntStage || stageId == kRandomEventStage;
  // Strictly greater: the base itself is neither a wild boss nor a world boss.
  const bool wildBoss = stageId > kWildBossStageBase;
  // The world boss has no id of its own here; it is what remains of PVE fights below the base
  // without a stage row.
  const bool worldBoss = !row && scene == eFightScene::PVE && !treasure && stageId < kWildBossStageBase;

  Panels panels;
  panels.FightWin = result == kWin && (stage || treasure);
  panels.FightLoss = result == kLoss && (stage || treasure || wildBoss);
  panels.ExperimentStop = result == kWin && practice;
  panels.ExperimentEnd = result == kLoss && practice;
  // Depends on the scene alone, so the arena panel appears for any result value.
  panels.CompetitionWin = scene == eFightScene::PVP;
  panels.WildBossWin = result == kWin && wildBoss;
  panels.WorldBossWin = result == kWin && worldBoss;
  panels.WorldBossExit = result == kLoss && worldBoss;
  panels.WorldBossLoss = result == kBossOver && worldBoss;
  // A wild boss that survived the fight: the loss panel, wired back to the
  // wild-boss window, so the player has a way out.
  if (result == kBossOver && wildBoss && scene == eFightScene::PVE) panels.FightLoss = true;
  return panels;
}

RewardFrame RewardFrameFor(int32_t icons) {
  const int32_t rows = RowsOf(icons);
  if (rows < 2) return {kOneRowFrame, kOneRowGrid};
  const float grid = static_cast<float>(rows) * kRowHeight - kGridGap;
  // Five icons make two rows: grid 276 - 20 = 256, frame 276 + 150 = 426. Three rows reach exactly
  // 394 and 564. With four, the grid grows to 532 while the frame stays at 564.
  const float frame = grid > kTallestGrid ? kTallestFrame : static_cast<float>(rows) * kRowHeight + kFrameMargin;
  return {frame, grid};
}

bool PracticeOver(int32_t status) { return status != kPracticeRunOpen; }

float PracticeGridHeight(int32_t icons) {
  const int32_t rows = RowsOf(icons);
  return rows < 2 ? kPracticeOneRowGrid : static_cast<float>(rows) * kRowHeight - kPracticeGridGap;
}

std::string RankChangeText(int32_t now, int32_t previous) {
  if (now == -1 && previous == -1) return "";
  // Widened before subtracting so that extreme ranks cannot overflow. A player who was unranked
  // and is now 95 gets 95 - 101 = -6, a green 6.
  const int64_t change = static_cast<int64_t>(now) - (previous == -1 ? kUnrankedPrevious : previous);
  if (change == 0) return "";
  if (change > 0) return "<color=#E93F48>↓" + std::to_string(change) + "</color>";
  return "<color=#4CFF51>↑" + std::to_string(-change) + "</color>";
}

// Tries the exact boxed types in turn, since any_cast does not convert between them. value is
// written only on success, so a caller can preset a default, as OnOpen does with the arena rank.
bool ReadInt(const std::any& argument, int32_t& value) {
  if (const auto* number = std::any_cast<int32_t>(&argument)) {
    value = *number;
    return true;
  }
  if (const auto* wide = std::any_cast<int64_t>(&argument)) {
    // A number such as 3000000000 is refused, not cut down to 32 bits.
    if (*wide < std::numeric_limits<int32_t>::min() || *wide > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(*wide);
    return true;
  }
  const std::string text = ReadText(argument);
  // Either the text was empty or the argument held an unsupported type; both count as no number.
  if (text.empty()) return false;
  try {
    value = DataHelper::ParseInt32(text);
    return true;
  } catch (const DataParseError&) {
    return false;
  }
}

std::string ReadText(const std::any& argument) {
  if (const auto* text = std::any_cast<std::string>(&argument)) return *text;
  // A null literal reads as empty text, because building a string from it would be undefined.
  if (const auto* literal = std::any_cast<const char*>(&argument)) return *literal ? *literal : "";
  if (const auto* view = std::any_cast<std::string_view>(&argument)) return std::string(*view);
  if (const auto* number = std::any_cast<int32_t>(&argument)) return std::to_string(*number);
  if (const auto* wide = std::any_cast<int64_t>(&argument)) return std::to_string(*wide);
  return "";
}

}  // namespace ResultRules
