#pragma once

#include <cstdint>
#include <ctime>

namespace testsupport {

// Seconds since 1970 of a wall-clock time in the machine's time zone.
inline int64_t LocalTime(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  std::tm local {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace testsupport
