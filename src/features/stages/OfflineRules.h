#pragma once

#include <cstdint>
#include <map>
#include <string>

class OfflineCsvData;

// The offline window's decisions as pure functions: the row of a track at a
// level, a track's level, why an upgrade is refused and the requirement
// text. Any thread.
namespace OfflineRules {

// Tracks 1 to 3 raise experience, 4 to 6 coin.
constexpr int32_t kTracks = 6;
// A track's rows follow one another; the next track starts this far on.
constexpr int32_t kRowsPerTrack = 100;
constexpr int32_t kLevelTooLowText = 10033;
constexpr int32_t kNoGoldText = 10029;

[[nodiscard]] constexpr int32_t RowId(int32_t track, int32_t level) {
  return (track - 1) * kRowsPerTrack + level + 1;
}

// A track the player has no entry for is at level 0.
[[nodiscard]] int32_t LevelOf(const std::map<int32_t, int32_t>& levels, int32_t track);

// The text id of the tip that refuses raising a track to the next row, or 0
// when the request may go: the level is checked before the gold.
[[nodiscard]] int32_t UpgradeRefusal(int32_t playerLevel, int32_t gold, const OfflineCsvData& next);

// "需要{0}级" with the level the next row needs, while the player is below
// it; empty otherwise.
[[nodiscard]] std::string RequireText(int32_t playerLevel, int32_t require);

}  // namespace OfflineRules
