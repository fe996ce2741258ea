/*
 * Pins the text rules for numbers, versions, names and guest accounts, largely as pairs of input
 * and exact result. The app version source and the log switch are static, so tests that set them
 * also set them back. Guest accounts and passwords take a function that picks indexes, which
 * replaces chance with a known sequence.
 */
#include "app/StringUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/Debuger.h"

namespace {

struct NumCase {
  int64_t num;
  const char* text;
};

// Units are cut, not rounded: 123456 / 10000 gives 12 and the remaining 3456 is dropped. Negative
// numbers are written out unchanged.
TEST(StringUtilTest, ShortNumberFormKeepsWholeUnitsOnly) {
  const NumCase cases[] = {
      {0, "0"},          {9999, "9999"},           {10000, "1万"},     {123456, "12万"},
      {99999999, "9999万"}, {100000000, "1亿"},   {250000000, "2亿"}, {-20000, "-20000"},
      {2147483647, "21亿"},
  };
  for (const auto& c : cases) {
    // The table serves both overloads, so its values must fit in 32 bits.
    EXPECT_EQ(StringUtil::ChangeNumSimStyle(static_cast<int32_t>(c.num)), c.text) << c.num;
    EXPECT_EQ(StringUtil::ChangeNumSimStyle(c.num), c.text) << c.num;
  }
  EXPECT_EQ(StringUtil::ChangeNumSimStyle(int64_t{1'000'000'000'000}), "10000亿");
}

// Below one hundred million the number is written as a decimal fraction of ten thousand: 12345
// gives 1.2345. From there on it is split into parts: 123456789 gives 1, 2345 and 6789. A
// ten-thousands part of zero is left out.
TEST(StringUtilTest, FullNumberFormFollowsTheTable) {
  const NumCase cases[] = {
      {9999, "9999"},
      {-5, "-5"},
      {15000, "1.5万"},
      {12345, "1.2345万"},
      {150000, "15万"},
      {10001, "1.0001万"},
      // Single precision rounds 99999999 up to one hundred million.
      {99999999, "10000万"},
      {300000000, "3亿"},
      {123456789, "1亿2345万6789"},
      {100020000, "1亿2万0"},
      // Exactly ten thousand over: the ten-thousands part is written.
      {100010000, "1亿1万0"},
      {100000005, "1亿5"},
      {100009999, "1亿9999"},
      {2147483647, "21亿4748万3647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtil::ChangeNumAllStyle(static_cast<int32_t>(c.num)), c.text) << c.num;
  }
}

TEST(StringUtilTest, WrapProtocolGivesLocalFileUrls) {
  // A path with a leading slash and a drive path both end up with three slashes; text that already
  // carries a protocol is left alone, whatever its letter case.
  EXPECT_EQ(StringUtil::WrapProtocol("/data/raw/textConfig.cb"), "file:///data/raw/textConfig.cb");
  EXPECT_EQ(StringUtil::WrapProtocol("C:/game/raw/a.cb"), "file:///C:/game/raw/a.cb");
  EXPECT_EQ(StringUtil::WrapProtocol("jar:file:///app.apk!/raw/a.cb"), "jar:file:///app.apk!/raw/a.cb");
  EXPECT_EQ(StringUtil::WrapProtocol("JAR:File:///app.apk!/a"), "JAR:File:///app.apk!/a");
}

TEST(StringUtilTest, VersionWindowComparesJoinedDigits) {
  // App 1.2.10 reads 1210; 1.3 reads 13, so it counts as the lower version.
  EXPECT_FALSE(StringUtil::IsClientInVersion("1.3.0", "1.2.0", "1.2.5"));
  // The result is true when the app version, the last argument, lies outside the window: above the
  // first argument or below the second. Here 125 is below 126. In the case before, 125 lies
  // between 120 and 130, which gives false.
  EXPECT_TRUE(StringUtil::IsClientInVersion("1.3.0", "1.2.6", "1.2.5"));
  EXPECT_TRUE(StringUtil::IsClientInVersion("1.2.0", "1.0.0", "1.2.1"));
  EXPECT_TRUE(StringUtil::IsClientInVersion("1.3", "1.0", "1.2.10"));
  // An empty bound gives false at once, although 999 would lie above any window ending at 100.
  EXPECT_FALSE(StringUtil::IsClientInVersion("", "1.0.0", "9.9.9"));
  EXPECT_FALSE(StringUtil::IsClientInVersion("1.0.0", "", "0.0.1"));
}

TEST(StringUtilTest, VersionTextsThatAreNotNumbersAreLoggedAndDoNotMatch) {
  Debuger::EnableLog = true;
  EXPECT_FALSE(StringUtil::IsClientInVersion("1.2.x", "1.0.0", "0.0.1"));
  EXPECT_FALSE(StringUtil::IsClientInVersion("1.2.0", "beta", "0.0.1"));
  // Too many digits for an integer, which is handled like text that is no number.
  EXPECT_FALSE(StringUtil::IsClientInVersion("99999999999999999999999", "1.0", "0.1"));
  EXPECT_FALSE(StringUtil::IsClientInVersion("1.2.0", "1.0.0", "..."));
  Debuger::EnableLog = false;
}

TEST(StringUtilTest, TwoArgumentVersionWindowReadsTheAppVersion) {
  StringUtil::SetAppVersionSource([] { return std::string("1.0.5"); });
  EXPECT_TRUE(StringUtil::IsClientInVersion("1.0.9", "1.0.6"));
  // Equal to the lower bound still counts as inside the window.
  EXPECT_FALSE(StringUtil::IsClientInVersion("1.0.9", "1.0.5"));
  StringUtil::SetAppVersionSource(nullptr);
}

TEST(StringUtilTest, IdeographTestTakesOneUtf16Unit) {
  EXPECT_TRUE(StringUtil::IsChineseChar(u'中'));
  // The first ideograph of Extension A and the end of the compatibility block count too, not just
  // the main block.
  EXPECT_TRUE(StringUtil::IsChineseChar(char16_t{0x3400}));
  EXPECT_TRUE(StringUtil::IsChineseChar(char16_t{0xFAFF}));
  EXPECT_FALSE(StringUtil::IsChineseChar(u'A'));
  EXPECT_FALSE(StringUtil::IsChineseChar(u'，'));
  // Half of U+20000: a surrogate unit is no ideograph.
  EXPECT_FALSE(StringUtil::IsChineseChar(char16_t{0xD840}));
}

TEST(StringUtilTest, ChineseNameHasAtMostSixIdeographs) {
  EXPECT_TRUE(StringUtil::IsChineseName("张三"));
  EXPECT_TRUE(StringUtil::IsChineseName(""));
  EXPECT_TRUE(StringUtil::IsChineseName("一二三四五六"));
  EXPECT_FALSE(StringUtil::IsChineseName("一二三四五六七"));
  EXPECT_FALSE(StringUtil::IsChineseName("张3"));
  // U+20000 is two UTF-16 units, neither of them an ideograph.
  EXPECT_FALSE(StringUtil::IsChineseName("\xF0\xA0\x80\x80"));
}

// True means rejected. An ideograph counts as two, so six of them make 12 and pass while seven
// make 14. The empty name is not rejected.
TEST(StringUtilTest, NameLengthIsRejectedOutsideSixToTwelve) {
  struct Case {
    const char* name;
    bool rejected;
  } cases[] = {
      {"", false},         {"abcde", true},          {"abcdef", false},     {"六个中文名字", false},
      {"七个中文的名字", true}, {"abc12中文", false},     {"a_b-c d", true},     {"abcdefghijkl", false},
      {"abcdefghijklm", true},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtil::CheckNameLength(c.name), c.rejected) << c.name;
}

TEST(StringUtilTest, GuestAccountIsDatePlusFiveGuestCharacters) {
  int next = 0;
  // Hands out rising indexes, so the account ends in neighbouring characters of the 62-character
  // alphabet: 0 to 4 give QWERT, 57 to 61 give 56789.
  const StringUtil::IndexPicker pick = [&next](int bound) {
    EXPECT_EQ(bound, 62);
    return next++;
  };
  EXPECT_EQ(StringUtil::CreateGuestAccount(DateTime::Create(2024, 3, 5), pick), "A240305QWERT");
  next = 57;
  // Years below ten after the modulo have a single digit: 11 characters.
  EXPECT_EQ(StringUtil::CreateGuestAccount(DateTime::Create(2009, 12, 31), pick), "A9123156789");
}

TEST(StringUtilTest, GuestPasswordIsTenCharactersFromTheAlphabet) {
  // Picked at random, so only length, first letter and alphabet can be checked.
  const std::string password = StringUtil::CreateGuestPassword();
  ASSERT_EQ(password.size(), 10u);
  EXPECT_EQ(password[0], 'A');
  for (char c : password.substr(1)) EXPECT_NE(StringUtil::kGuestAlphabet.find(c), std::string_view::npos);
  EXPECT_EQ(StringUtil::CreateGuestPassword([](int bound) { return bound - 1; }), "A999999999");
}

TEST(StringUtilTest, SmallTextRules) {
  EXPECT_FALSE(StringUtil::CheckString(""));
  EXPECT_FALSE(StringUtil::CheckString("0"));
  // Blanks are trimmed before the comparison with 0 but not before the test for empty text, so a
  // single blank passes below.
  EXPECT_FALSE(StringUtil::CheckString("  0 "));
  EXPECT_TRUE(StringUtil::CheckString("00"));
  EXPECT_TRUE(StringUtil::CheckString(" "));
  EXPECT_TRUE(StringUtil::CheckString("1;2"));

  // One escape for each UTF-16 unit, in lower-case hex without leading zeros.
  EXPECT_EQ(StringUtil::GetStringUTF8("A中"), "\\u41\\u4e2d");
  EXPECT_EQ(StringUtil::GetStringUTF8("\xF0\xA0\x80\x80"), "\\ud840\\udc00");
  EXPECT_EQ(StringUtil::GetStringUTF8(""), "");

  EXPECT_EQ(StringUtil::RemoveClone("c_Item(Clone)(Clone)"), "c_Item");
  EXPECT_EQ(StringUtil::RemoveClone("p_Bag"), "p_Bag");
}

}  // namespace
