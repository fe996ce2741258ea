#pragma once

#include <cstdint>
#include <optional>
#include <string>

class StageSvrData;

// The dungeon window's and the entry popup's decisions as pure functions:
// the level text of a dungeon, the runs a series may take, the ticket counts
// of a list item, which of its three states it shows, which entry parts the
// popup offers and the daily-count text. Any thread.
namespace InstanceRules {

// Runs of a series before the VIP level's extra.
constexpr int32_t kBaseRuns = 5;
// A recommended level above this is a deify level plus this.
constexpr int32_t kDeifyLevelBase = 100;
constexpr int32_t kTabCount = 3;
// The red zero of a used-up daily count.
constexpr const char* kNoneLeft = "<color=#E93F48>0</color>";

// "（等级" level "）", or "（封神" deify level "）" above the base.
[[nodiscard]] std::string LevelText(int32_t level);

// The most runs of a five-fold or continuous entry: the VIP level's extra
// (0 without a VIP row) plus the base.
[[nodiscard]] constexpr int32_t MaxRuns(int32_t dungeonTimes) { return dungeonTimes + kBaseRuns; }

// The counts of one list item's drawing.
struct TicketCounts {
  // Tickets held.
  int32_t had = 0;
  // Runs of a continuous entry.
  int32_t choose = 0;
  // The number the continuous toggle shows.
  int32_t label = 0;
};
[[nodiscard]] TicketCounts Counts(int32_t had, int32_t maxRuns);

// A continuous entry needs at least two tickets.
[[nodiscard]] constexpr bool CanEnterContinuously(int32_t had) { return had >= 2; }

// A list item shows exactly one of these; the lock wins over the level range.
enum class ItemState { Locked, OutLevel, Normal };
[[nodiscard]] ItemState StateOf(bool locked, bool inLevelRange);

// The entry parts of the popup for a stage row's type.
struct EntryParts {
  bool single = false;
  bool fivefold = false;
  bool spread = false;
};
[[nodiscard]] EntryParts PartsOf(int32_t type);

// The tab listing a dungeon kind and the kind a tab lists.
[[nodiscard]] constexpr int32_t KindOfTab(int32_t tab) { return tab + 1; }
[[nodiscard]] constexpr int32_t TabOfKind(int32_t kind) { return kind - 1; }

// The entries left today, "left/limit", with limitText as the table writes
// the limit; without a record of the kind nothing is used yet. The left
// count reads as the red zero once nothing is left.
[[nodiscard]] std::string DailyCountText(int32_t limit, const std::string& limitText, const StageSvrData* record);

}  // namespace InstanceRules
