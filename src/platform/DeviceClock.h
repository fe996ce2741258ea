#pragma once

#include <cstdint>

namespace platform {

// The device's calendar clock and time zone, behind an interface so that tests can fix
// "now" and the zone. The system implementation is stateless: any thread.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;

  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t NowUnixMilliseconds() const = 0;
  // The local zone's offset from UTC, in seconds east, at the given moment (zones have
  // changed their offsets over the years, so the moment matters).
  virtual int UtcOffsetSeconds(std::int64_t unixSeconds) const = 0;
};

class SystemDeviceClock final : public DeviceClock {
 public:
  std::int64_t NowUnixMilliseconds() const override;
  int UtcOffsetSeconds(std::int64_t unixSeconds) const override;
};

// A clock for tests: "now" and a fixed offset as set.
class FixedDeviceClock final : public DeviceClock {
 public:
  FixedDeviceClock(std::int64_t nowUnixMilliseconds, int utcOffsetSeconds)
      : now_(nowUnixMilliseconds), offset_(utcOffsetSeconds) {}

  std::int64_t NowUnixMilliseconds() const override { return now_; }
  int UtcOffsetSeconds(std::int64_t) const override { return offset_; }
  void SetNow(std::int64_t nowUnixMilliseconds) { now_ = nowUnixMilliseconds; }
  void SetUtcOffset(int utcOffsetSeconds) { offset_ = utcOffsetSeconds; }

 private:
  std::int64_t now_;
  int offset_;
};

}  // namespace platform
