/*
 * Converts between server stamps and local date-times, formats dates and countdowns, and packs
 * bytes. The date texts and the same-day test build on the stamp conversion, which adds the stamp
 * to the local epoch. The countdown texts cut a count of seconds into units by integer division,
 * so they round down; they differ in which units they drop, where they pad, and whether a count of
 * 0 or less gives an empty text.
 */
#include "data/DataHelperTime.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/DeviceTime.h"
#include "app/TimeManager.h"

namespace DataHelper {

namespace {

constexpr int32_t kMinute = 60;
constexpr int32_t kHour = 3600;
constexpr int32_t kDay = 86400;

// The sign of value alone picks the end to clamp to, so factor has to be positive.
int64_t SaturatingMultiply(int64_t value, int64_t factor) {
  int64_t product = 0;
  if (__builtin_mul_overflow(value, factor, &product)) {
    return value < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return product;
}

DateTime LocalEpoch() { return DeviceTime::LocalFromUnixSeconds(0); }

// Two digits are a minimum: 5 gives "05" and 123 stays "123".
std::string Two(int64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02" PRId64, value);
  return buffer;
}

// The space at the end separates the hour text that may follow, and stays when none does.
std::string DateText(DateTime date) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d ", date.Year(), date.Month(), date.Day());
  return buffer;
}

std::string HourMinuteText(DateTime date) { return Two(date.Hour()) + ":" + Two(date.Minute()); }

}  // namespace

DateTime TransTimeSpanToDateTime(int64_t timeStamp) {
  // The stamp 1700000000 has 10 characters and counts seconds; 1700000000000 has 13 and counts
  // milliseconds.
  const bool milliseconds = std::to_string(timeStamp).size() > 12;
  const int64_t ticks =
      SaturatingMultiply(timeStamp, milliseconds ? DateTime::kTicksPerMillisecond : DateTime::kTicksPerSecond);
  return LocalEpoch().AddTicks(ticks);
}

DateTime TransTimeSpanToDateTime(int32_t timeStamp) {
  return LocalEpoch().AddTicks(static_cast<int64_t>(timeStamp) * DateTime::kTicksPerSecond);
}

// Not the inverse of the stamp conversion: that one adds the device zone's offset, which stays in
// here, so stamp 0 comes back as 28800 at UTC+8.
int32_t TransDateTimeToTimeSpan(DateTime dateTime) {
  const int64_t seconds = (dateTime.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
  if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(seconds);
}

bool IsToday(int64_t timeStamp) { return IsToday(timeStamp, TimeManager::GetSingleton()->GetServerNowTime()); }

bool IsToday(int64_t timeStamp, DateTime now) {
  const DateTime date = TransTimeSpanToDateTime(timeStamp);
  const int64_t apart = std::llabs(now.Ticks() - date.Ticks());
  // Both halves are needed: 23:00 and 01:00 the next day are 2 hours apart but differ in day,
  // while 5 March and 5 April share the day number but lie 31 days apart.
  return date.Day() == now.Day() && apart < DateTime::kTicksPerDay;
}

std::string TransDateTimeToEmailTime(int64_t timeStamp, bool showHM) {
  const DateTime date = TransTimeSpanToDateTime(timeStamp);
  return showHM ? DateText(date) + HourMinuteText(date) : DateText(date);
}

std::string TransDateTimeToEmailTime(DateTime dateTime) { return DateText(dateTime) + HourMinuteText(dateTime); }

std::string TranSecondToNoHourDateTime(int32_t seconds) {
  if (seconds <= 0) return {};
  const std::string minutes = std::to_string(seconds / kMinute);
  return (seconds < 600 ? "0" + minutes : minutes) + ":" + Two(seconds % kMinute);
}

std::string TranSecondToDayOrTime(int32_t seconds, bool showMS) {
  if (seconds <= 0) return {};
  if (seconds >= kDay) return std::to_string(seconds / kDay) + "天";
  if (seconds >= kHour) return std::to_string(seconds / kHour) + "小时";
  if (!showMS) return "0小时";
  return "0小时" + Two(seconds / kMinute % 60) + "分" + Two(seconds % kMinute) + "秒";
}

std::string TranSecondToDayOrHMS(int32_t seconds, bool showMS) {
  if (seconds <= 0) return {};
  const int32_t d = seconds / kDay;
  const int32_t h = seconds % kDay / kHour;
  const int32_t m = seconds % kHour / kMinute;
  const int32_t c = seconds % kMinute;
  std::string text;
  if (d > 0) text += std::to_string(d) + "天";
  if (h > 0) text += std::to_string(h) + "小时";
  // Without showMS, a count under one hour leaves the text empty.
  if (!showMS) return text;
  // Minutes are padded only behind hours, and seconds only behind minutes that are not 0: 3605
  // gives "1小时00分5秒". With hours and minutes both 0 the minutes are left out, so 86405 gives
  // "1天5秒".
  if (m > 0 || h > 0) text += (m <= 9 && h != 0 ? Two(m) : std::to_string(m)) + "分";
  text += (c <= 9 && m != 0 ? Two(c) : std::to_string(c)) + "秒";
  return text;
}

std::string TranSecondToRecharge(int32_t seconds) {
  if (seconds <= 0) return {};
  if (seconds < kHour) return std::to_string(seconds / kMinute % 60) + "分后结束";
  const int32_t h = seconds % kDay / kHour;
  if (seconds >= kDay) {
    return std::to_string(seconds / kDay) + "天" + (h > 0 ? std::to_string(h) + "小时" : std::string()) + "后结束";
  }
  return std::to_string(h) + "时后结束";
}

// A count of 0 is not turned into an empty text but gives "00:00", and hours run past 24, so 90000
// gives "25:00:00".
std::string TranSecondToDateTime(int32_t seconds, bool showH) {
  const int32_t h = seconds / kHour;
  std::string text = (h > 0 || showH) ? Two(h) + ":" : std::string();
  return text + Two(seconds % kHour / kMinute) + ":" + Two(seconds % kMinute);
}

// Zero hours vanish even between days and minutes: 86405 gives "01天00分05秒".
std::string TranSecondToDayTime(int32_t seconds) {
  const std::string minutesAndSeconds = Two(seconds % kHour / kMinute) + "分" + Two(seconds % kMinute) + "秒";
  if (seconds < kHour) return minutesAndSeconds;
  const int32_t d = seconds / kDay;
  const int32_t h = seconds % kDay / kHour;
  std::string text;
  if (d > 0) text += Two(d) + "天";
  if (h > 0) text += Two(h) + "时";
  return text + minutesAndSeconds;
}

std::string TranSecondToTipTime(int32_t seconds) {
  if (seconds <= 0) return {};
  if (seconds >= kDay) return std::to_string(seconds / kDay) + "天";
  if (seconds >= kHour) return std::to_string(seconds / kHour) + "时";
  if (seconds / kMinute > 0) return std::to_string(seconds / kMinute) + "分";
  return std::to_string(seconds) + "秒";
}

// Without showhour the hours are lost, so 3665 and 65 both give "01:05".
std::string TransSecondToStringTime(int64_t seconds, bool showhour) {
  if (seconds <= 0) return {};
  const std::string minutesAndSeconds = Two(seconds % kHour / kMinute) + ":" + Two(seconds % kMinute);
  return showhour ? Two(seconds / kHour) + ":" + minutesAndSeconds : minutesAndSeconds;
}

// The argument counts seconds: 93660 gives "26:01", and seconds beyond the last whole minute are
// dropped.
std::string TransMinuteToStringTime(int64_t seconds) {
  if (seconds <= 0) return {};
  return Two(seconds / kHour) + ":" + Two(seconds % kHour / kMinute);
}

std::vector<uint8_t> ConnectBytes(std::span<const uint8_t> first, std::span<const uint8_t> second) {
  std::vector<uint8_t> bytes(first.begin(), first.end());
  bytes.insert(bytes.end(), second.begin(), second.end());
  return bytes;
}

// Each cast keeps the low eight bits of the shifted value: 258 gives 0, 0, 1, 2, and -1 gives four
// bytes of 255.
std::array<uint8_t, 4> intToByte(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
          static_cast<uint8_t>(bits)};
}

}  // namespace DataHelper
