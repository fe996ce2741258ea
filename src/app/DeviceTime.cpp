/*
 * Turns the installed clock's Unix time and zone offset into local DateTime values. Reads fetch a
 * shared pointer to the clock under a mutex and call it after the lock is released. The setters
 * swap that pointer through SetClock, and a null one means the system clock, created on the next
 * read.
 */
#include "app/DeviceTime.h"

#include <mutex>
#include <utility>

#include "platform/DeviceClock.h"

namespace {

std::mutex& ClockMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const platform::DeviceClock>& InstalledClock() {
  static std::shared_ptr<const platform::DeviceClock> clock;
  return clock;
}

// A copy, so a clock replaced meanwhile stays alive for this read.
std::shared_ptr<const platform::DeviceClock> CurrentClock() {
  std::lock_guard lock(ClockMutex());
  std::shared_ptr<const platform::DeviceClock>& clock = InstalledClock();
  if (!clock) clock = std::make_shared<platform::SystemDeviceClock>();
  return clock;
}

class FixedZoneSystemClock final : public platform::DeviceClock {
 public:
  explicit FixedZoneSystemClock(int offsetSeconds) : offset_(offsetSeconds) {}
  int64_t NowUnixMilliseconds() const override { return system_.NowUnixMilliseconds(); }
  // The instant is ignored: the offset is the same all year, with no daylight saving.
  int UtcOffsetSeconds(int64_t) const override { return offset_; }

 private:
  platform::SystemDeviceClock system_;
  int offset_;
};

// Rounds down, where plain division rounds towards zero: -1 ms over 1000 gives second -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int64_t DeviceTime::UtcOffsetSeconds(int64_t unixSeconds) { return CurrentClock()->UtcOffsetSeconds(unixSeconds); }

DateTime DeviceTime::LocalFromUnixSeconds(int64_t unixSeconds) {
  // With an offset of 28800, Unix second 0 becomes 1970-01-01 08:00.
  const int64_t local = unixSeconds + UtcOffsetSeconds(unixSeconds);
  return DateTime::FromTicks(DateTime::kUnixEpochTicks).AddTicks(local * DateTime::kTicksPerSecond);
}

DateTime DeviceTime::Now() {
  // One clock serves both readings, so a SetClock in between can't mix one clock's time with
  // another's offset.
  const auto clock = CurrentClock();
  const int64_t milliseconds = clock->NowUnixMilliseconds();
  const int64_t offset = clock->UtcOffsetSeconds(FloorDiv(milliseconds, 1000));
  return DateTime::FromTicks(DateTime::kUnixEpochTicks)
      .AddTicks(milliseconds * DateTime::kTicksPerMillisecond)
      .AddTicks(offset * DateTime::kTicksPerSecond);
}

void DeviceTime::SetClock(std::shared_ptr<const platform::DeviceClock> clock) {
  std::lock_guard lock(ClockMutex());
  InstalledClock() = std::move(clock);
}

void DeviceTime::SetFixedUtcOffset(int offsetSeconds) {
  SetClock(std::make_shared<FixedZoneSystemClock>(offsetSeconds));
}

void DeviceTime::UseSystem() { SetClock(nullptr); }
