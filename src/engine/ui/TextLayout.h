#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/FontMetrics.h"

namespace engine::ui {

// Breaks plain text (tags already taken out) into the lines it is drawn on.
// Line breaks always break; with a width limit, lines also break after spaces,
// around wide (CJK) characters, and inside a word too long for a line of its
// own. Chinese punctuation keeps to its character (LineBreakRules): no line
// starts with a closing mark or ends with an opening one, and a wrapped
// paragraph does not end on one character alone. One rule for every font: the
// metrics only measure. A limit of 0 or less means no limit.
// The work is linear in the text's length: each line measures about what it
// holds, however long the word it cuts. With maxLines the wrap stops there
// and reads no further than those lines, so a label shown over a megabyte of
// text costs what its lines show.
// One drawn line: where it lies in the plain text (break characters and the
// spaces at a wrap are left out of it).
struct LineRange {
  size_t start = 0;
  size_t length = 0;
  friend bool operator==(const LineRange&, const LineRange&) = default;
};
[[nodiscard]] std::vector<LineRange> WrapTextRanges(std::string_view plain, int fontSize, float maxWidth,
                                                    const FontMetrics& metrics,
                                                    size_t maxLines = std::numeric_limits<size_t>::max());
[[nodiscard]] std::vector<std::string> WrapText(std::string_view plain, int fontSize, float maxWidth,
                                                const FontMetrics& metrics);

// The size the lines take: the widest line, and the line count times the line
// height times the line spacing. Empty text is zero wide and zero high.
[[nodiscard]] Vector2 MeasureLines(const std::vector<std::string>& lines, int fontSize, float lineSpacing,
                                   const FontMetrics& metrics);

}  // namespace engine::ui
