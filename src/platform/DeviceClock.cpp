#include "platform/DeviceClock.h"

#include <time.h>

#include <mutex>

namespace platform {

std::int64_t SystemDeviceClock::NowUnixMilliseconds() const {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int SystemDeviceClock::UtcOffsetSeconds(std::int64_t unixSeconds) const {
  // localtime_r need not read TZ itself; tzset once makes it do so.
  static std::once_flag zoneRead;
  std::call_once(zoneRead, [] { ::tzset(); });
  time_t moment = static_cast<time_t>(unixSeconds);
  tm local {};
  if (::localtime_r(&moment, &local) == nullptr) {
    return 0;
  }
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace platform
