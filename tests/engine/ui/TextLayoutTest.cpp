#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// The fake: narrow characters advance half the font size, wide ones all of it.
const FakeFontMetrics kMetrics;

struct WrapCase {
  const char* text;
  float maxWidth;
  std::vector<std::string> lines;
};

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, BreaksWhereADrawnLineWould) {
  const auto& c = GetParam();
  EXPECT_EQ(WrapText(c.text, 20, c.maxWidth, kMetrics), c.lines) << c.text << " at " << c.maxWidth;
}

// At font size 20 a narrow character is 10 wide and a wide one 20.
INSTANTIATE_TEST_SUITE_P(
    Table, WrapCases,
    ::testing::Values(
        WrapCase{"one two", 0, {"one two"}},
        WrapCase{"a\nb\n", 0, {"a", "b", ""}},
        WrapCase{"one two", 70, {"one two"}},
        WrapCase{"one two", 60, {"one", "two"}},
        WrapCase{"one  two three", 70, {"one", "two", "three"}},
        WrapCase{"abcdefgh", 30, {"abc", "def", "gh"}},
        WrapCase{"中文字符", 40, {"中文", "字符"}},
        WrapCase{"ab中", 30, {"ab", "中"}},
        WrapCase{"x\nlong line", 50, {"x", "long", "line"}},
        // A single character wider than the line still takes a line of its own.
        WrapCase{"中中", 10, {"中", "中"}}));

// Chinese line breaking: closing punctuation never starts a line and opening
// punctuation never ends one; the character it belongs to moves with it. A
// wrapped paragraph never ends on one character alone. At font size 20 a
// line of 60 holds three wide characters.
INSTANTIATE_TEST_SUITE_P(
    ChinesePunctuation, WrapCases,
    ::testing::Values(
        WrapCase{"一二三。", 60, {"一二", "三。"}},
        WrapCase{"一二三，四", 60, {"一二", "三，四"}},
        WrapCase{"一二三、四五六", 60, {"一二", "三、四", "五六"}},
        WrapCase{"一二三；：四", 60, {"一二", "三；：", "四"}},
        WrapCase{"一二三？！", 60, {"一二", "三？！"}},
        WrapCase{"一二（三）", 60, {"一二", "（三）"}},
        WrapCase{"一二「三」四", 60, {"一二", "「三」", "四"}},
        WrapCase{"一二『三』", 60, {"一二", "『三』"}},
        WrapCase{"一二三“四”", 60, {"一二三", "“四”"}},
        WrapCase{"一二三,", 60, {"一二", "三,"}},
        // Where a mark may break, it does: an opening mark starts a line.
        WrapCase{"一二三（四）", 60, {"一二三", "（四）"}},
        // A mark joins only its neighbour: the line may break inside brackets.
        WrapCase{"「一二三」", 60, {"「一二", "三」"}},
        // A line too narrow for a character and its mark still shows both.
        WrapCase{"一。", 20, {"一", "。"}},
        // A lone last character takes the one before it down; but a line of
        // one character's width has nothing to give.
        WrapCase{"一二三四", 60, {"一二", "三四"}},
        WrapCase{"一二三四五六七", 60, {"一二三", "四五", "六七"}},
        WrapCase{"一二三四", 20, {"一", "二", "三", "四"}},
        WrapCase{"一二三\n四", 60, {"一二三", "四"}},
        WrapCase{"abc d", 30, {"abc", "d"}}));

// The rule does not depend on the font: metrics that measure each character
// otherwise break the same text at the same marks.
TEST(TextLayout, PunctuationKeepsToItsCharacterWhateverTheFont) {
  struct Proportional final : FontMetrics {
    float LineWidth(std::string_view utf8, int fontSize) const override {
      return static_cast<float>(fontSize) * 0.8f * static_cast<float>(CodePointCount(utf8));
    }
    float LineHeight(int fontSize) const override { return static_cast<float>(fontSize); }
  };
  const Proportional metrics;
  // Six characters of 16 fit in 96: "证" goes down with its "。".
  EXPECT_EQ(WrapText("请输入身份证。谢谢你", 20, 96, metrics),
            (std::vector<std::string>{"请输入身份", "证。谢谢你"}));
}

// The fake's widths, and how many bytes of text were handed to it.
class WrapCountingMetrics final : public FontMetrics {
 public:
  [[nodiscard]] float LineWidth(std::string_view utf8, int fontSize) const override {
    measured += utf8.size();
    return kMetrics.LineWidth(utf8, fontSize);
  }
  [[nodiscard]] float LineHeight(int fontSize) const override { return static_cast<float>(fontSize); }
  mutable size_t measured = 0;
};

std::string WrapRepeated(std::string_view piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Wrapping measures about what each line holds: eight times the text costs
// about eight times the measuring, whatever the text is made of, a word
// longer than many lines included.
TEST(TextLayout, WrappingWorkGrowsWithTheTextsLengthAlone) {
  struct Case {
    const char* what;
    const char* piece;
  };
  for (const Case& c : {Case{"wide characters", "晨光勇者"}, Case{"words", "one two three "},
                        Case{"one long word", "abcdefgh"}, Case{"short paragraphs", "ab\n"},
                        Case{"punctuation", "一二三，四五。"}}) {
    WrapCountingMetrics small;
    WrapCountingMetrics large;
    const auto smallLines = WrapTextRanges(WrapRepeated(c.piece, 2000), 20, 200, small);
    const auto largeLines = WrapTextRanges(WrapRepeated(c.piece, 16000), 20, 200, large);
    EXPECT_GT(largeLines.size(), 7 * smallLines.size()) << c.what;
    EXPECT_LT(large.measured, 9 * small.measured) << c.what << ": " << small.measured << " then " << large.measured;
  }
}

// A wrap that stops at its last line measures about what those lines hold,
// however long the text: a label over a megabyte costs what it shows.
TEST(TextLayout, AWrapThatStopsAtItsLastLineReadsNoFurther) {
  for (const char* piece : {"晨", "a", "ab ", "ab\n"}) {
    const std::string text = WrapRepeated(piece, 1000000 / std::string_view(piece).size());
    WrapCountingMetrics metrics;
    const auto lines = WrapTextRanges(text, 20, 200, metrics, 2);
    ASSERT_EQ(lines.size(), 2u) << piece;
    EXPECT_LT(metrics.measured, 4000u) << piece;
    // The lines are those of the whole text's wrap.
    const auto whole = WrapTextRanges(std::string_view(text).substr(0, 2000), 20, 200, kMetrics);
    EXPECT_EQ(lines, std::vector<LineRange>(whole.begin(), whole.begin() + 2)) << piece;
  }
}

TEST(TextLayout, MeasuresWidestLineAndLineCount) {
  EXPECT_EQ(MeasureLines({"ab", "abcd", ""}, 20, 1, kMetrics), (Vector2{40, 60}));
  EXPECT_EQ(MeasureLines({"中"}, 30, 1.5f, kMetrics), (Vector2{30, 45}));
  EXPECT_EQ(MeasureLines({""}, 20, 1, kMetrics), (Vector2{0, 0}));
}

TEST(FontMetrics, FakeIsCurrentUntilReplaced) {
  struct Wide final : FontMetrics {
    float LineWidth(std::string_view, int) const override { return 999; }
    float LineHeight(int) const override { return 1; }
  };
  EXPECT_EQ(FontMetrics::Current().LineWidth("ab", 10), 10);
  FontMetrics::SetCurrent(std::make_shared<Wide>());
  EXPECT_EQ(FontMetrics::Current().LineWidth("ab", 10), 999);
  FontMetrics::SetCurrent(nullptr);
  EXPECT_EQ(FontMetrics::Current().LineWidth("ab", 10), 10);
}

TEST(FontMetrics, MalformedUtf8CountsByteByByte) {
  EXPECT_EQ(kMetrics.LineWidth("\xE4\xB8", 20), 20);  // two stray bytes, two narrow marks
  EXPECT_EQ(kMetrics.LineWidth("\xE4\xB8\xAD", 20), 20);  // one wide character
}

}  // namespace
}  // namespace engine::ui
