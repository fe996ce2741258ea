/*
 * Checks the conversions between stamps and DateTime, the many duration texts, and two byte
 * helpers. Stamps are turned into local time through DeviceTime, whose clock is shared state, so
 * the fixture installs a fixed one before each of its tests and restores the system's afterwards.
 * The duration tests are tables of seconds and expected text, chosen around the points where a
 * unit appears or disappears.
 */
#include "data/DataHelperTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DeviceTime.h"
#include "platform/DeviceClock.h"

namespace {

// Every stamp test runs in UTC+8, the zone the game is played in.
class DataHelperTimeTest : public ::testing::Test {
 protected:
  // The second argument is the zone offset in seconds, 8 * 3600 = 28800, which makes the expected
  // wall-clock times independent of the machine.
  void SetUp() override { DeviceTime::SetClock(std::make_shared<platform::FixedDeviceClock>(0, 8 * 3600)); }
  // Without this, later tests in the same process would keep running on the fixed clock.
  void TearDown() override { DeviceTime::UseSystem(); }
};

TEST_F(DataHelperTimeTest, SecondsAndMillisecondsStampsMeetAtOneInstant) {
  // 2024-03-05 09:07:00 in UTC+8.
  const int64_t seconds = 1709600820;
  const DateTime fromSeconds = DataHelper::TransTimeSpanToDateTime(seconds);
  // The length of the number picks the unit: 1709600820 has ten digits and is read as seconds,
  // 1709600820000 has thirteen and is read as milliseconds.
  const DateTime fromMilliseconds = DataHelper::TransTimeSpanToDateTime(seconds * 1000);
  EXPECT_EQ(fromSeconds, fromMilliseconds);
  EXPECT_EQ(fromSeconds, DateTime::Create(2024, 3, 5, 9, 7, 0));
  EXPECT_EQ(DataHelper::TransTimeSpanToDateTime(seconds * 1000 + 250), DateTime::Create(2024, 3, 5, 9, 7, 0, 250));
  // The 32-bit overload must agree with the 64-bit one.
  EXPECT_EQ(DataHelper::TransTimeSpanToDateTime(static_cast<int32_t>(seconds)), fromSeconds);
}

TEST_F(DataHelperTimeTest, TheLocalEpochCarriesTheZoneOffset) {
  EXPECT_EQ(DataHelper::TransTimeSpanToDateTime(int64_t{0}), DateTime::Create(1970, 1, 1, 8, 0, 0));
  EXPECT_EQ(DataHelper::TransTimeSpanToDateTime(int64_t{-3600}), DateTime::Create(1970, 1, 1, 7, 0, 0));
}

TEST_F(DataHelperTimeTest, TwelveDigitsAreStillSecondsAndFarStampsClampInsteadOfWrapping) {
  // Read as milliseconds this would be 2001-09-09; as seconds it lies past
  // year 9999, so it clamps to the last representable instant.
  const DateTime twelveNines = DataHelper::TransTimeSpanToDateTime(int64_t{999999999999});
  EXPECT_EQ(twelveNines.Ticks(), DateTime::kMaxTicks);
  // Eleven digits are seconds too, about 3169 years after 1970, which still fits below the limit.
  EXPECT_EQ(DataHelper::TransTimeSpanToDateTime(int64_t{99999999999}).Year(), 5138);
  // Thirteen characters including the sign: milliseconds.
  EXPECT_EQ(DataHelper::TransTimeSpanToDateTime(int64_t{-100000000000}),
            DateTime::Create(1966, 10, 31, 22, 13, 20));
}

TEST_F(DataHelperTimeTest, DateTimeToStampUsesTheWallClockWithoutAZone) {
  // Not the inverse of TransTimeSpanToDateTime: stamp 0 becomes 08:00 local, but 08:00 goes back
  // to 8 * 3600 = 28800, because no offset is taken off.
  EXPECT_EQ(DataHelper::TransDateTimeToTimeSpan(DateTime::Create(1970, 1, 1, 8, 0, 0)), 28800);
  // A date too far ahead for 32 bits stops at the largest value.
  EXPECT_EQ(DataHelper::TransDateTimeToTimeSpan(DateTime::Create(9999, 1, 1)), INT32_MAX);
}

TEST_F(DataHelperTimeTest, SameDayOfMonthAndLessThanADayApart) {
  const DateTime now = DateTime::Create(2024, 3, 5, 12, 0, 0);
  const int64_t morning = 1709600820;  // 2024-03-05 09:07 local
  // The stamp lies 2 hours 53 minutes before now, on the same date.
  EXPECT_TRUE(DataHelper::IsToday(morning, now));
  EXPECT_FALSE(DataHelper::IsToday(morning - 86400, now));
  // Same day of the next month: more than a day away.
  EXPECT_FALSE(DataHelper::IsToday(morning + int64_t{29} * 86400, now));
}

TEST_F(DataHelperTimeTest, EmailTimeTexts) {
  const int64_t stamp = 1709600820;
  // The text without a time keeps the blank that separates the two parts.
  EXPECT_EQ(DataHelper::TransDateTimeToEmailTime(stamp, false), "2024-03-05 ");
  EXPECT_EQ(DataHelper::TransDateTimeToEmailTime(stamp, true), "2024-03-05 09:07");
  EXPECT_EQ(DataHelper::TransDateTimeToEmailTime(stamp * 1000, true), "2024-03-05 09:07");
  // A DateTime is printed as it stands, with no zone shift.
  EXPECT_EQ(DataHelper::TransDateTimeToEmailTime(DateTime::Create(2024, 11, 25, 21, 30)), "2024-11-25 21:30");
}

struct DurationCase {
  int32_t seconds;
  const char* text;
};

// One of each unit, 90061 seconds in all, so a text shows at once which units it keeps.
constexpr int32_t kDayHourMinuteSecond = 86400 + 3600 + 60 + 1;

TEST_F(DataHelperTimeTest, NoHourDurationTable) {
  // Hours are folded into the minutes: 3725 is 62 * 60 + 5. Zero and negative durations give no
  // text.
  const DurationCase cases[] = {{0, ""}, {-5, ""}, {5, "00:05"}, {599, "09:59"}, {600, "10:00"}, {3725, "62:05"}};
  for (const auto& c : cases) EXPECT_EQ(DataHelper::TranSecondToNoHourDateTime(c.seconds), c.text) << c.seconds;
}

TEST_F(DataHelperTimeTest, DayOrTimeTable) {
  // Without the flag only days or hours are shown, rounded down, so anything from 1 to 3599
  // seconds reads as zero hours.
  const DurationCase plain[] = {{0, ""}, {59, "0小时"}, {3599, "0小时"}, {3725, "1小时"}, {86399, "23小时"},
                                {kDayHourMinuteSecond, "1天"}};
  for (const auto& c : plain) EXPECT_EQ(DataHelper::TranSecondToDayOrTime(c.seconds, false), c.text) << c.seconds;
  // The flag adds minutes and seconds only while the hours are zero: 605 shows them, 3725 does
  // not.
  const DurationCase withMS[] = {{59, "0小时00分59秒"}, {605, "0小时10分05秒"}, {3725, "1小时"}, {-1, ""}};
  for (const auto& c : withMS) EXPECT_EQ(DataHelper::TranSecondToDayOrTime(c.seconds, true), c.text) << c.seconds;
}

TEST_F(DataHelperTimeTest, DayOrHMSTable) {
  // Seconds get two digits only after a nonzero minute: 65 ends in "05秒" but 5 * 3600 + 7 in "7秒".
  // Minutes get two digits once an hour stands before them, and a whole day skips the zero hours
  // and minutes.
  const DurationCase withMS[] = {
      {0, ""},
      {5, "5秒"},
      {60, "1分00秒"},
      {65, "1分05秒"},
      {600, "10分00秒"},
      {3600, "1小时00分0秒"},
      {5 * 3600 + 7, "5小时00分7秒"},
      {3600 + 600 + 5, "1小时10分05秒"},
      {86400, "1天0秒"},
      {kDayHourMinuteSecond, "1天1小时01分01秒"},
  };
  for (const auto& c : withMS) EXPECT_EQ(DataHelper::TranSecondToDayOrHMS(c.seconds, true), c.text) << c.seconds;
  // Without the flag nothing below an hour is shown, so 3599 gives an empty text and a day plus 59
  // seconds only the day.
  const DurationCase plain[] = {{3599, ""}, {3600, "1小时"}, {kDayHourMinuteSecond, "1天1小时"}, {86400 + 59, "1天"}};
  for (const auto& c : plain) EXPECT_EQ(DataHelper::TranSecondToDayOrHMS(c.seconds, false), c.text) << c.seconds;
}

TEST_F(DataHelperTimeTest, RechargeTable) {
  // Minutes show only when there is neither a day nor an hour; a day takes its hours along unless
  // they are zero, as in 2 * 86400 + 60.
  const DurationCase cases[] = {
      {0, ""},           {30, "0分后结束"},     {3599, "59分后结束"}, {3725, "1时后结束"},
      {86400, "1天后结束"}, {kDayHourMinuteSecond, "1天1小时后结束"}, {2 * 86400 + 60, "2天后结束"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataHelper::TranSecondToRecharge(c.seconds), c.text) << c.seconds;
}

TEST_F(DataHelperTimeTest, ClockFaceTables) {
  // The flag forces the hour field. Without it the field appears once there is an hour, and hours
  // run past 24 because this form has no days.
  EXPECT_EQ(DataHelper::TranSecondToDateTime(125, false), "02:05");
  EXPECT_EQ(DataHelper::TranSecondToDateTime(125, true), "00:02:05");
  EXPECT_EQ(DataHelper::TranSecondToDateTime(3725, false), "01:02:05");
  EXPECT_EQ(DataHelper::TranSecondToDateTime(30 * 3600, false), "30:00:00");

  // Units that are zero drop out: 86400 + 309 goes from the day straight to 5 minutes and 9
  // seconds.
  const DurationCase dayTime[] = {{309, "05分09秒"}, {3909, "01时05分09秒"}, {86400 + 309, "01天05分09秒"},
                                  {86400 + 3909, "01天01时05分09秒"}};
  for (const auto& c : dayTime) EXPECT_EQ(DataHelper::TranSecondToDayTime(c.seconds), c.text) << c.seconds;

  // Only the largest unit is shown, rounded down, so 3599 is 59 minutes and two days plus 5
  // seconds is two days.
  const DurationCase tip[] = {{0, ""}, {5, "5秒"}, {59, "59秒"}, {60, "1分"}, {3599, "59分"},
                              {3600, "1时"}, {86399, "23时"}, {2 * 86400 + 5, "2天"}};
  for (const auto& c : tip) EXPECT_EQ(DataHelper::TranSecondToTipTime(c.seconds), c.text) << c.seconds;

  EXPECT_EQ(DataHelper::TransSecondToStringTime(0, true), "");
  // 26 hours and 65 seconds: the flag keeps the hours, uncapped at 24, and without it they are
  // left out of the text altogether.
  EXPECT_EQ(DataHelper::TransSecondToStringTime(26 * 3600 + 65, true), "26:01:05");
  EXPECT_EQ(DataHelper::TransSecondToStringTime(26 * 3600 + 65, false), "01:05");
  // The argument is in seconds here too; the text is hours and minutes, and the remaining 5
  // seconds are dropped.
  EXPECT_EQ(DataHelper::TransMinuteToStringTime(26 * 3600 + 65), "26:01");
  EXPECT_EQ(DataHelper::TransMinuteToStringTime(-1), "");
}

TEST(DataHelperBytesTest, BigEndianIntegersAndJoinedArrays) {
  // The highest byte comes first: 258 is 1 * 256 + 2. The negative value below shows its two's
  // complement bytes.
  EXPECT_EQ(DataHelper::intToByte(258), (std::array<uint8_t, 4>{0, 0, 1, 2}));
  EXPECT_EQ(DataHelper::intToByte(-2), (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFE}));
  const std::vector<uint8_t> a{1, 2};
  const std::vector<uint8_t> b{3};
  EXPECT_EQ(DataHelper::ConnectBytes(a, b), (std::vector<uint8_t>{1, 2, 3}));
  // The second array may be left out, which gives back the bytes of the first.
  EXPECT_EQ(DataHelper::ConnectBytes(a), a);
}

}  // namespace
