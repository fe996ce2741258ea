/*
 * Converts between calendar fields and a tick count, and does the date arithmetic and text for
 * DateTime. Calendar reads go from ticks to whole days to a chrono date, and Create runs the same
 * path backwards. The Add methods turn their amount into ticks, and AddTicks clamps the sum.
 */
#include "app/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// 719162 days, the shift between this tick scale and chrono's day count from 1970.
constexpr int64_t kDaysFrom0001To1970 = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

std::chrono::year_month_day CalendarDate(int64_t ticks) {
  const int64_t days = ticks / DateTime::kTicksPerDay - kDaysFrom0001To1970;
  return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // Only a sum that is too large can overflow here, as the caller's a is never negative; FromTicks
  // then cuts the result to kMaxTicks.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int64_t>::max() : 0;
  return sum;
}

int64_t TicksOf(double amount, int64_t ticksPerUnit) {
  const double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
  // Written as a negated less-than so that NaN lands here too and gives 0; casting NaN or an
  // out-of-range double to int64_t is undefined.
  if (!(ticks < static_cast<double>(DateTime::kMaxTicks))) return ticks > 0 ? DateTime::kMaxTicks : 0;
  if (ticks < -static_cast<double>(DateTime::kMaxTicks)) return -DateTime::kMaxTicks;
  return static_cast<int64_t>(ticks);
}

}  // namespace

DateTime DateTime::Create(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // date.ok() knows month lengths and leap years, so 2023-02-29 returns the smallest date before
  // sys_days sees it.
  if (year < 1 || year > 9999 || !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59 || millisecond < 0 || millisecond > 999) {
    return DateTime();
  }
  const int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kDaysFrom0001To1970;
  const int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
  return DateTime(seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond);
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(ticks_).year()); }

int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).month())); }

int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).day())); }

DateTime DateTime::AddTicks(int64_t ticks) const { return FromTicks(SaturatingAdd(ticks_, ticks)); }

DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(TicksOf(seconds, kTicksPerSecond)); }

DateTime DateTime::AddDays(double days) const { return AddTicks(TicksOf(days, kTicksPerDay)); }

std::string DateTime::ToString() const {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return buffer;
}

std::string DateTime::ToClockText() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", Hour(), Minute(), Second());
  return buffer;
}
