#pragma once

#include <chrono>

namespace engine {

// The source of real time for the frame loop: seconds from an arbitrary
// origin, never going back. Injected so tests and the headless client step
// time without sleeping. Read on the main thread.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual double Now() const = 0;
};

// The process's monotonic clock.
class SteadyClock final : public Clock {
 public:
  [[nodiscard]] double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

// A clock that moves only when told: tests and headless runs.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 0) : now_(start) {}
  [[nodiscard]] double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double now) { now_ = now; }

 private:
  double now_;
};

}  // namespace engine
