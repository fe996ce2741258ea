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
        RichCase{"a<color=#FFFFFF>b</color>", {{"ab", kWhite}}},
        // A noparse block is plain text in the colour around it, to its end
        // or to the end of the text.
        RichCase{"<color=#FF0000>a<noparse><color=#00FF00>b</color></noparse>c</color>d",
                 {{"a<color=#00FF00>b</color>c", kRed}, {"d", kWhite}}},
        RichCase{"a<noparse></color>", {{"a</color>", kWhite}}}));

TEST(RichText, AnEscapedTextIsShownExactlyAsWrittenInsideMarkup) {
  for (const char* name : {"<color=#FF0000>王者</color>", "</color>", "a</noparse><color=#00FF00>b", "<noparse>",
                           "1 < 2", "<"}) {
    SCOPED_TRACE(name);
    const std::string line = "<color=#FFD700>" + EscapeRichText(name) + "</color>!";
    EXPECT_EQ(ParseRichText(line, kWhite), (std::vector<TextRun>{{name, Color{1, 215.0f / 255.0f, 0, 1}}, {"!", kWhite}}));
  }
  EXPECT_EQ(EscapeRichText("plain 名字"), "plain 名字");
}

TEST(RichText, StripLeavesWhatTheReaderSees) {
  EXPECT_EQ(StripRichText("Lv.<color=#FFD700>12</color>\n<color=#00FF00>ok"), "Lv.12\nok");
  EXPECT_EQ(StripRichText("1 < 2 </color>"), "1 < 2 </color>");
}

}  // namespace
}  // namespace engine::ui
