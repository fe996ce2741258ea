#pragma once

#include <compare>
#include <cstdint>
#include <string>

// A calendar date and time of day as the wall clock shows it, with no time
// zone attached, counted in 100-nanosecond ticks from 0001-01-01 00:00. The
// server clock, the stamp conversions and the date texts all work on it. The
// default value is the smallest date, which is what the server clock shows
// before the server first sets it. A value type; any thread.
class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  // 1970-01-01 00:00 on the same scale.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // 9999-12-31 23:59:59.9999999; arithmetic saturates at the two ends.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  constexpr DateTime() = default;
  [[nodiscard]] static constexpr DateTime FromTicks(int64_t ticks) {
    return DateTime(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks));
  }
  [[nodiscard]] static constexpr DateTime MinValue() { return DateTime(); }
  // Fields out of their ranges (month 13, day 0) are not normalised; a bad
  // date gives MinValue.
  [[nodiscard]] static DateTime Create(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                       int millisecond = 0);

  [[nodiscard]] constexpr int64_t Ticks() const { return ticks_; }
  [[nodiscard]] int Year() const;
  [[nodiscard]] int Month() const;
  [[nodiscard]] int Day() const;
  [[nodiscard]] int Hour() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 3600) % 24); }
  [[nodiscard]] int Minute() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 60) % 60); }
  [[nodiscard]] int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  [[nodiscard]] int Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
  // Midnight of the same calendar date.
  [[nodiscard]] DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }

  [[nodiscard]] DateTime AddTicks(int64_t ticks) const;
  [[nodiscard]] DateTime AddSeconds(double seconds) const;
  [[nodiscard]] DateTime AddDays(double days) const;
  // Seconds from other to this, with the fraction.
  [[nodiscard]] double SecondsSince(DateTime other) const {
    return static_cast<double>(ticks_ - other.ticks_) / kTicksPerSecond;
  }

  // "2024/3/5 9:07:00": the form the log shows a date-time in.
  [[nodiscard]] std::string ToString() const;
  // "09:07:00".
  [[nodiscard]] std::string ToClockText() const;

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}

  int64_t ticks_ = 0;
};
