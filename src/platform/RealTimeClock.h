#pragma once

#include <functional>

namespace platform {

// Seconds of real time that only ever move forward, read by the platform's time-outs.
// The application passes the engine's real-time clock; tests pass a fake they advance.
using RealTimeClock = std::function<double()>;

// The default: a monotonic clock, in seconds since its first use. Any thread.
double MonotonicSeconds();

}  // namespace platform
