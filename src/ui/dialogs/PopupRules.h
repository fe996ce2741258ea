#pragma once

#include <cstdint>
#include <string>

// The arithmetic of the popup's views, apart from the controls so that each
// rule can be checked on its own. Stateless; any thread.
namespace PopupRules {

// Heights of the got-items grid: the template shows four icons a row, 148
// units a row with 28 of them spacing below the last.
struct GotItemsLayout {
  float contentHeight = 0;
  float boxWidth = 0;
  float boxHeight = 0;
};
[[nodiscard]] GotItemsLayout GotItemsGrid(int32_t iconCount);

// The offline table row of a track at a level: track 1 level 0 is row 1,
// track 2 level 0 row 101.
[[nodiscard]] int32_t OfflineRowId(int32_t track, int32_t level);
// (bonus / 10000 + 1) x per minute x minutes in single precision, cut toward
// zero and held within 64 bits.
[[nodiscard]] int64_t OfflineEarnings(int32_t minutes, int32_t perMinute, int32_t bonus);

// Attributes whose buff values are hundredths of a percent.
[[nodiscard]] bool IsPercentAttribute(int32_t attributeId);
// "5%" or "1.5%" for a percentage attribute, the whole value otherwise.
[[nodiscard]] std::string BuffValueText(int32_t attributeId, int32_t lowerlimit);

// The gold a daily-task reset costs after that many resets today.
[[nodiscard]] int32_t DailyTaskResetPrice(int32_t resetsUsed);

// The 1-based question to ask: the draw from 1 to count, moved off the one
// asked last. With one question that one is asked again.
[[nodiscard]] int32_t NextQuestion(int32_t drawn, int32_t last, int32_t count);

// "RRGGBB" in upper case of the quality's colour (GlobalData::QualityColorOf,
// which clamps a quality outside the table).
[[nodiscard]] std::string QualityColorHex(int32_t quality);

}  // namespace PopupRules
