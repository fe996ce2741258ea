#pragma once

// Seconds of real time for the client's time limits (its web requests'
// stalls and totals): the engine's real-time clock while an engine runs, so
// they hold at any game speed and follow a test's clock, else the system's
// monotonic clock. Main thread while an engine runs; any thread otherwise.
[[nodiscard]] double ClientRealSeconds();
