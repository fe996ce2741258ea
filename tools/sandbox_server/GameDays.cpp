#include "GameDays.h"

#include <ctime>

namespace sandbox {
namespace {

constexpr int64_t kDayStartSeconds = 5 * 3600;
constexpr int64_t kSecondsADay = 86400;
// 1970-01-01, day 0, was a Thursday: three days after a Monday.
constexpr int64_t kDaysSinceMonday = 3;

// Rounds down also below 0, so days before 1970 stay in order.
int64_t FloorDiv(int64_t value, int64_t by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

// Seconds since 1970 as the wall clock of the local time zone reads them.
int64_t LocalSeconds(int64_t seconds) {
  const std::time_t at = seconds;
  std::tm local {};
  ::localtime_r(&at, &local);
  return seconds + local.tm_gmtoff;
}

}  // namespace

int64_t GameDay(int64_t seconds) { return FloorDiv(LocalSeconds(seconds) - kDayStartSeconds, kSecondsADay); }

int64_t GameWeek(int64_t seconds) { return FloorDiv(GameDay(seconds) + kDaysSinceMonday, 7); }

int64_t CalendarDay(int64_t seconds) { return FloorDiv(LocalSeconds(seconds), kSecondsADay); }

int64_t NextGameDayStart(int64_t seconds) {
  const std::time_t at = seconds;
  std::tm local {};
  ::localtime_r(&at, &local);
  // 05:00 of the same date; the next date's when that is not later. mktime
  // takes the day past the month's end and the zone's summer time itself.
  if (local.tm_hour >= kDayStartSeconds / 3600) ++local.tm_mday;
  local.tm_hour = kDayStartSeconds / 3600;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;
  const int64_t next = std::mktime(&local);
  // A zone whose clock skips 05:00 still turns the day once.
  return next > seconds ? next : seconds + 1;
}

}  // namespace sandbox
