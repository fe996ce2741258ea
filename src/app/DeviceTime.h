#pragma once

#include <cstdint>
#include <memory>

#include "app/DateTime.h"

namespace platform {
class DeviceClock;
}

// The device's wall clock and time zone as the game's dates see them: the
// platform's device clock turned into local DateTime values. The clock is
// replaceable (platform::FixedDeviceClock) so that the log lines, the game
// day and the date texts are tested in a fixed zone at a fixed instant. Any
// thread may read; tests replace the clock before starting work.
class DeviceTime {
 public:
  // The device's local current date and time.
  [[nodiscard]] static DateTime Now();
  // Offset from UTC, in seconds east, that the zone has at the Unix second.
  [[nodiscard]] static int64_t UtcOffsetSeconds(int64_t unixSeconds);
  // The wall-clock date-time of a Unix instant in the device's zone.
  [[nodiscard]] static DateTime LocalFromUnixSeconds(int64_t unixSeconds);

  static void SetClock(std::shared_ptr<const platform::DeviceClock> clock);
  // The system clock in a zone of a fixed offset (seconds east).
  static void SetFixedUtcOffset(int offsetSeconds);
  // Back to the system clock and zone (which honour TZ).
  static void UseSystem();
};
