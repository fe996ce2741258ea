/*
 * Settles the opening difficulty, the visible buttons and the drop grid's height from plain
 * numbers.
 */
#include "features/stages/PracticeRules.h"

namespace PracticeRules {

int32_t OpeningDifficulty(int32_t argument, std::optional<int32_t> openRunDiff) {
  const int32_t diff = openRunDiff.value_or(argument);
  return diff == 0 ? 1 : diff;
}

Buttons ButtonsOf(int32_t status, int32_t shownTab, int32_t runDiff) {
  const bool open = status == kRunOpen;
  return {!open, open && shownTab == runDiff};
}

std::optional<float> DropGridHeight(int32_t drops) {
  // Rounds up: 9 drops make (9 + 3) / 4 = 3 rows, so 3 * 132 - 15 = 381; 8 drops make 2 and change
  // nothing.
  const int32_t rows = (drops + kDropsPerRow - 1) / kDropsPerRow;
  if (rows <= 2) return std::nullopt;
  return static_cast<float>(rows) * kDropRowHeight - kDropGridGap;
}

}  // namespace PracticeRules
