#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class EquipSvrData;

// The decisions of the equipment detail panel and the change list apart from
// their controls: which action buttons a piece offers in a mode, how tall the
// panel grows, how suit progress reads, and the order and better mark of the
// change list's candidates. Stateless; main thread (the wearability test
// reads the player record).
namespace EquipInfoRules {

// The information window's modes (its second argument).
inline constexpr int32_t kModeOwn = 1;
inline constexpr int32_t kModeChange = 2;
inline constexpr int32_t kModeTemplate = 3;
inline constexpr int32_t kModeViewOnly = 4;

// Equipment types of the table.
inline constexpr int32_t kTypeCommon = 1;
inline constexpr int32_t kTypeMagic = 2;
inline constexpr int32_t kTypeMedal = 3;
inline constexpr int32_t kTypeWing = 4;
inline constexpr int32_t kTypeDeify = 5;
// The top quality, the one with artifact stars, gems and refining.
inline constexpr int32_t kTopQuality = 6;

// Every mode but the change list, the preview and view-only acts as the own
// piece's mode, as a missing mode argument does.
[[nodiscard]] constexpr bool IsOwnMode(int32_t mode) {
  return mode != kModeChange && mode != kModeTemplate && mode != kModeViewOnly;
}
// The modes in which the piece is the player's and may be acted on.
[[nodiscard]] constexpr bool IsOwnedMode(int32_t mode) { return IsOwnMode(mode) || mode == kModeChange; }
// Common and deify pieces carry the main attribute, recasting and strengthening.
[[nodiscard]] constexpr bool IsMainType(int32_t equiptype) {
  return equiptype == kTypeCommon || equiptype == kTypeDeify;
}

// The eleven action buttons in template order ("btnType1" to "btnType11").
enum class EquipButton : std::size_t {
  Artifact,
  LevelUp,
  Strength,
  Recast,
  Enchant,
  Change,
  EquipIn,
  EquipOut,
  Decompose,
  Refine,
  Unlock,
};
inline constexpr std::size_t kButtonCount = 11;
using ButtonSet = std::array<bool, kButtonCount>;

// What the buttons are decided on; equiptype 0 for a piece without its row.
struct ButtonFacts {
  int32_t mode = kModeOwn;
  int32_t equiptype = 0;
  int32_t quality = 0;
  // Placed in any loadout.
  bool worn = false;
  bool isGet = false;
  // A medal-enhance or wing-enhance row exists for the next level.
  bool hasNextMedalLevel = false;
  bool hasNextWingLevel = false;
};
[[nodiscard]] ButtonSet VisibleButtons(const ButtonFacts& facts);
[[nodiscard]] int32_t CountShown(const ButtonSet& buttons);
// Wings have no lock; only the player's own pieces show it.
[[nodiscard]] bool ShowsLock(int32_t mode, int32_t equiptype);

// The panel's vertical arithmetic: buttons sit three a row, 60 units a row
// with 10 of spacing below the last; the header and the decompose row take a
// fixed 260 on top of the sections.
struct PanelLayout {
  int32_t buttonRows = 0;
  float buttonBlockHeight = 0;
  float panelHeight = 0;
  // How far above the button block's y the decompose row sits.
  float decomposeOffset = 0;
};
[[nodiscard]] PanelLayout Layout(int32_t shownButtons, float sectionHeights);
// A section of attribute lines: 30 units a line under a 40-unit title.
[[nodiscard]] constexpr float ListHeight(int32_t lines) { return 40.0f + 30.0f * static_cast<float>(lines); }
// A section holding one explanation line.
inline constexpr float kNoteHeight = 70;
inline constexpr float kMainHeight = 100;
inline constexpr float kGemHeight = 130;

// A suit bonus's progress: count pieces of needed, capped at needed ("2/4",
// "4/4"); reached once count is at least needed.
struct SuitProgress {
  bool get = false;
  std::string active;
};
[[nodiscard]] SuitProgress Suit(int32_t count, int32_t needed);

// The main attribute's value at a strengthen level: recastVal times the
// level's ratio, to the nearest integer with halves to even; nothing for a
// level outside the ratio table.
[[nodiscard]] std::optional<int32_t> MainValue(int32_t recastVal, int32_t strengthLv);

// The player's level reaches the piece's, or its row lets any level wear it.
[[nodiscard]] bool CanWear(const EquipSvrData& piece, int32_t playerLevel);

// The change list's order, best first, as one total key so that a sort is
// well defined: wearable pieces first, then higher level, quality, score,
// recast grade and table id, then the lower record id.
[[nodiscard]] bool CandidateBefore(const EquipSvrData& a, const EquipSvrData& b, int32_t playerLevel);

// The change list of a slot (1 to 14): the stored pieces of that position in
// no loadout, in CandidateBefore's order. Reads the store.
[[nodiscard]] std::vector<const EquipSvrData*> ChangeCandidates(int32_t position, int32_t playerLevel);

// The first candidate's better mark: got, wearable and ahead of the opened
// piece by level, then quality, then score (a missing opened piece counts as
// all zeros).
[[nodiscard]] bool IsBetter(const EquipSvrData& candidate, const EquipSvrData* opened, int32_t playerLevel);

}  // namespace EquipInfoRules
