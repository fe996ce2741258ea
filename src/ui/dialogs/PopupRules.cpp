/*
 * Works out the numbers and texts that the popup's views show: grid sizes, table row ids,
 * earnings, prices, the next question and colour codes. Nothing is kept between calls, so callers
 * pass in what was used or asked before.
 */
#include "ui/dialogs/PopupRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/TextFormat.h"
#include "data/GlobalData.h"

namespace PopupRules {

namespace {

constexpr int32_t kIconsPerRow = 4;
constexpr float kRowHeight = 148;
constexpr float kRowSpacing = 28;
constexpr float kOneRowHeight = 110;
// The box holds the grid plus its heading and button strip, up to the
// height at which the grid scrolls inside it.
constexpr float kBoxWidth = 700;
constexpr float kBoxFrame = 170;
constexpr float kBoxMaxHeight = 694;

int ColourByte(float channel) { return std::clamp(static_cast<int>(std::lround(channel * 255.0f)), 0, 255); }

}  // namespace

GotItemsLayout GotItemsGrid(int32_t iconCount) {
  GotItemsLayout layout;
  if (iconCount <= kIconsPerRow) {
    // A single row has a height of its own, not the 120 that the formula below would give (148 -
    // 28). A count of 0 gets it too.
    layout.contentHeight = kOneRowHeight;
  } else {
    // Rounded up to full rows: 5 icons make (5 + 3) / 4 = 2 rows, so 2 * 148 - 28 = 268 high.
    const int32_t rows = (iconCount + kIconsPerRow - 1) / kIconsPerRow;
    layout.contentHeight = static_cast<float>(rows) * kRowHeight - kRowSpacing;
  }
  layout.boxWidth = kBoxWidth;
  // Two rows give 268 + 170 = 438. The cap first applies at four rows, from 13 icons on, where 564
  // + 170 = 734 becomes 694.
  layout.boxHeight = std::min(layout.contentHeight + kBoxFrame, kBoxMaxHeight);
  return layout;
}

int32_t OfflineRowId(int32_t track, int32_t level) { return track * 100 - 99 + level; }

int64_t OfflineEarnings(int32_t minutes, int32_t perMinute, int32_t bonus) {
  // A float holds 24 significant bits, so results above 16,777,216 may be rounded, and a wider
  // type would change the amounts. 60 minutes at 20 with a bonus of 5000 give 1.5 * 20 * 60 =
  // 1800.
  const float value =
      (static_cast<float>(bonus) / 10000.0f + 1.0f) * static_cast<float>(perMinute) * static_cast<float>(minutes);
  // A float past the 64-bit range (or not a number) has no defined integer.
  constexpr float kLimit = 9.2233715e18f;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

bool IsPercentAttribute(int32_t attributeId) {
  // 23 is the one gap between 9 and 34; 35, 38 and 39 are whole values as well.
  if (attributeId >= 9 && attributeId <= 34) return attributeId != 23;
  return attributeId == 36 || attributeId == 37 || attributeId == 40 || attributeId == 41;
}

std::string BuffValueText(int32_t attributeId, int32_t lowerlimit) {
  if (!IsPercentAttribute(attributeId)) return std::to_string(lowerlimit);
  return TextFormat::ToText(static_cast<float>(lowerlimit) / 100.0f) + "%";
}

// The first two resets cost the same: 0 and 1 used both give 150, then 2 gives 180 and 3 gives
// 210.
int32_t DailyTaskResetPrice(int32_t resetsUsed) { return resetsUsed == 0 ? 150 : resetsUsed * 30 + 120; }

int32_t NextQuestion(int32_t drawn, int32_t last, int32_t count) {
  if (count <= 1 || drawn != last) return drawn;
  // A repeat moves on by one, or back by one from the end: with 5 questions, 3 becomes 4 and 5
  // becomes 4.
  return drawn < count ? drawn + 1 : drawn - 1;
}

std::string QualityColorHex(int32_t quality) {
  const engine::Color colour = GlobalData::QualityColorOf(quality);
  // Six digits and the terminator take 7 bytes; the clamp in ColourByte holds each channel to two
  // digits.
  char text[8];
  std::snprintf(text, sizeof(text), "%02X%02X%02X", ColourByte(colour.r), ColourByte(colour.g), ColourByte(colour.b));
  return text;
}

}  // namespace PopupRules
