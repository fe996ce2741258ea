#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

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
