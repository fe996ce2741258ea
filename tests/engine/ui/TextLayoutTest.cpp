#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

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
