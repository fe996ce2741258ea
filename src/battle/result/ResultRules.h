#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "battle/core/BattleEnums.h"

class StageCsvData;

// The result window's decisions that depend on numbers only: which panels an
// outcome shows, the reward frame's heights, the arena's rank-change text and
// how the boxed open arguments read. Stateless; main thread.
namespace ResultRules {

inline constexpr int32_t kWin = 1;
inline constexpr int32_t kLoss = 2;
// A world or wild boss fight ended without this player killing the boss.
inline constexpr int32_t kBossOver = 3;
inline constexpr int32_t kTreasureHuntStage = 2000;
inline constexpr int32_t kRandomEventStage = 2100;
// Wild-boss results come as this plus the boss id; world-boss results below it.
inline constexpr int32_t kWildBossStageBase = 81000;
inline constexpr int32_t kPracticeStageType = 11;
// The practice record's status while a run is open.
inline constexpr int32_t kPracticeRunOpen = 1;
// Icons per row of every reward grid.
inline constexpr int32_t kIconsPerRow = 4;

// The nine panels, shown or hidden.
struct Panels {
  bool FightWin = false;
  bool FightLoss = false;
  bool ExperimentStop = false;
  bool ExperimentEnd = false;
  bool CompetitionWin = false;
  bool WorldBossWin = false;
  bool WorldBossExit = false;
  bool WorldBossLoss = false;
  bool WildBossWin = false;

  [[nodiscard]] bool Any() const {
    return FightWin || FightLoss || ExperimentStop || ExperimentEnd || CompetitionWin || WorldBossWin ||
           WorldBossExit || WorldBossLoss || WildBossWin;
  }
};

// row: the stage row of the id, nullptr when it has none.
[[nodiscard]] Panels ChoosePanels(int32_t stageId, int32_t result, const StageCsvData* row, eFightScene scene);

// Whether a won practice wave leads to the practice-over panel: when the
// day has no run left, and when no run is open any more (a settled run),
// since nothing is left to continue or to settle.
[[nodiscard]] bool PracticeOver(int32_t status);

// Heights of a reward frame and of its icon grid.
struct RewardFrame {
  float frame = 0;
  float grid = 0;
};
// The frame of the stage-win and wild-boss grids for that many icons: 280
// and 150 up to one row; from two rows the grid is rows x 138 - 20 and the
// frame rows x 138 + 150, capped at 564 once the grid passes 394.
[[nodiscard]] RewardFrame RewardFrameFor(int32_t icons);
// The practice-end grid: 110 up to one row, else rows x 138 - 28.
[[nodiscard]] float PracticeGridHeight(int32_t icons);

// The arena's change of rank, as rich text: a red down arrow for a worse
// rank, a green up arrow for a better one; empty for no change or when the
// player was and stays unranked (-1). An unranked previous rank counts as 101.
[[nodiscard]] std::string RankChangeText(int32_t now, int32_t previous);

// The boxed argument as a number: int32_t, int64_t in range, or a text of
// digits; nothing for anything else.
[[nodiscard]] bool ReadInt(const std::any& argument, int32_t& value);
// Its text form: a text as it is, a number in digits; empty for anything else.
[[nodiscard]] std::string ReadText(const std::any& argument);

}  // namespace ResultRules
