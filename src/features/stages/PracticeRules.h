#pragma once

#include <cstdint>
#include <optional>

// The practice window's decisions as pure functions: the difficulty it
// opens on, which buttons a drawing shows and the drop grid's height. Any
// thread.
namespace PracticeRules {

// StageSvrData::Status of the practice record.
constexpr int32_t kRunOpen = 1;
constexpr int32_t kNoneLeftToday = 2;
constexpr int32_t kDifficulties = 3;
constexpr int32_t kDropsPerRow = 4;
constexpr float kDropRowHeight = 132;
constexpr float kDropGridGap = 15;

// The difficulty shown on opening: an open run's own, else the argument; 0 reads 1.
[[nodiscard]] int32_t OpeningDifficulty(int32_t argument, std::optional<int32_t> openRunDiff);

struct Buttons {
  bool start = false;
  // Settle and Continue show together.
  bool settle = false;
};
// Start unless a run is open; Settle and Continue only on the open run's tab.
[[nodiscard]] Buttons ButtonsOf(int32_t status, int32_t shownTab, int32_t runDiff);

// The drop grid's new height for that many drops; nothing while two rows
// of four or fewer suffice (the template's height stays).
[[nodiscard]] std::optional<float> DropGridHeight(int32_t drops);

}  // namespace PracticeRules
