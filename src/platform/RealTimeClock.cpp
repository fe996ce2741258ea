/*
 * Counts elapsed seconds on the steady clock from a start point fixed by the first call.
 */
#include "platform/RealTimeClock.h"

#include <chrono>

namespace platform {

double MonotonicSeconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace platform
