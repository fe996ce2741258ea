#include "engine/ui/TextEditRules.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

using Kind = TextEdit::Kind;
using Content = InputConstraints::Content;

TEST(TextEditRules, KeysMoveAndDeleteWholeCharactersAndStopAtTheEnds) {
  struct Case {
    const char* text;
    size_t caret;
    Kind key;
    const char* after;
    size_t caretAfter;
  };
  // "中" and "文" are three bytes each; the caret counts characters.
  for (const Case& c : {
           Case{"a中b", 2, Kind::Backspace, "ab", 1},
           Case{"a中b", 0, Kind::Backspace, "a中b", 0},
           Case{"a中b", 1, Kind::Delete, "ab", 1},
           Case{"a中b", 3, Kind::Delete, "a中b", 3},
           Case{"中文", 2, Kind::Left, "中文", 1},
           Case{"中文", 0, Kind::Left, "中文", 0},
           Case{"中文", 1, Kind::Right, "中文", 2},
           Case{"中文", 2, Kind::Right, "中文", 2},
           Case{"中文", 1, Kind::Home, "中文", 0},
           Case{"中文", 1, Kind::End, "中文", 2},
           // Home and End keep to the caret's line.
           Case{"ab\n中文\ncd", 4, Kind::Home, "ab\n中文\ncd", 3},
           Case{"ab\n中文\ncd", 4, Kind::End, "ab\n中文\ncd", 5},
           Case{"ab\ncd", 3, Kind::Home, "ab\ncd", 3},
           Case{"ab\ncd", 2, Kind::End, "ab\ncd", 2},
           Case{"ab", 2, Kind::Submit, "ab", 2},
           // A caret past the end (the text was shortened) acts from the end.
           Case{"ab", 9, Kind::Backspace, "a", 1},
       }) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.caret));
    const TextEditRules::Caret after = TextEditRules::Apply({c.text, c.caret}, {c.key, {}}, {});
    EXPECT_EQ(after, (TextEditRules::Caret{c.after, c.caretAfter}));
  }
}

TEST(TextEditRules, InsertPutsInWhatTheFieldTakesAtTheCaretUpToTheLimit) {
  struct Case {
    const char* text;
    size_t caret;
    const char* typed;
    InputConstraints constraints;
    const char* after;
    size_t caretAfter;
  };
  for (const Case& c : {
           Case{"ad", 1, "bc", {}, "abcd", 3},
           Case{"", 0, "中文", {}, "中文", 2},
           // The limit counts characters, so a wide character never goes in half.
           Case{"一二", 1, "三四五", {Content::Standard, false, 4}, "一三四二", 3},
           Case{"一二三四", 2, "五", {Content::Standard, false, 4}, "一二三四", 2},
           // Line breaks only where the field takes them.
           Case{"ab", 1, "\n", {}, "ab", 1},
           Case{"ab", 1, "\n", {Content::Standard, true, 0}, "a\nb", 2},
           // A sign only in front, and nothing in front of it.
           Case{"12", 0, "-", {Content::IntegerNumber}, "-12", 1},
           Case{"12", 1, "-", {Content::IntegerNumber}, "12", 1},
           Case{"-12", 0, "3", {Content::IntegerNumber}, "-12", 0},
           Case{"12", 0, "-", {Content::Pin}, "12", 0},
           // One decimal point wherever the caret is.
           Case{"1.5", 0, ".2", {Content::DecimalNumber}, "21.5", 1},
           Case{"15", 1, "..", {Content::DecimalNumber}, "1.5", 2},
           // No doubled space in a name, on either side of the caret.
           Case{"a b", 1, " ", {Content::Name}, "a b", 1},
           Case{"a b", 2, " ", {Content::Name}, "a b", 2},
           Case{"ab", 1, " ", {Content::Name}, "a b", 2},
           Case{"a@b", 0, "x@", {Content::EmailAddress}, "xa@b", 1},
           Case{"a1", 2, "b-中", {Content::Alphanumeric}, "a1b", 3},
       }) {
    SCOPED_TRACE(std::string(c.text) + " + " + c.typed);
    const TextEditRules::Caret after = TextEditRules::Apply({c.text, c.caret}, {Kind::Insert, c.typed}, c.constraints);
    EXPECT_EQ(after, (TextEditRules::Caret{c.after, c.caretAfter}));
  }
}

TEST(TextEditRules, FilterKeepsWhatTypingTheTextWouldLeave) {
  EXPECT_EQ(TextEditRules::Filter("a-1.2.3", {Content::DecimalNumber}), "-1.23");
  EXPECT_EQ(TextEditRules::Filter("一二三四五", {Content::Standard, false, 3}), "一二三");
  // Bad bytes from outside become one replacement character each.
  EXPECT_EQ(TextEditRules::Filter("a\xff", {}), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine::ui
