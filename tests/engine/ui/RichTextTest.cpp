#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

struct RichCase {
  const char* text;
  std::vector<TextRun> runs;
};

class RichTextCases : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextCases, SplitsIntoColouredRuns) {
  EXPECT_EQ(ParseRichText(GetParam().text, kWhite), GetParam().runs) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextCases,
    ::testing::Values(
        RichCase{"plain", {{"plain", kWhite}}},
        RichCase{"", {}},
        RichCase{"a<color=#FF0000>b</color>c", {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
        RichCase{"<color=#ff0000>x<color=#00FF00>y</color>z</color>", {{"x", kRed}, {"y", kGreen}, {"z", kRed}}},
        // Revealed a character at a time: the open tag colours what follows.
        RichCase{"<color=#FF0000>ab", {{"ab", kRed}}},
        // Not colour tags: shown as written.
        RichCase{"a</color>b", {{"a</color>b", kWhite}}},
        RichCase{"<color=#FF00>x</color>", {{"<color=#FF00>x</color>", kWhite}}},
        RichCase{"<color=#GG0000>x", {{"<color=#GG0000>x", kWhite}}},
        RichCase{"<b>x</b> <", {{"<b>x</b> <", kWhite}}},
        RichCase{"<color=#FF0000", {{"<color=#FF0000", kWhite}}},
        RichCase{"<color=#FF000080>h</color>", {{"h", Color{1, 0, 0, 128.0f / 255.0f}}}},
        // Colours equal to the base merge into one run.
        RichCase{"a<color=#FFFFFF>b</color>", {{"ab", kWhite}}}));

TEST(RichText, StripLeavesWhatTheReaderSees) {
  EXPECT_EQ(StripRichText("Lv.<color=#FFD700>12</color>\n<color=#00FF00>ok"), "Lv.12\nok");
  EXPECT_EQ(StripRichText("1 < 2 </color>"), "1 < 2 </color>");
}

}  // namespace
}  // namespace engine::ui
