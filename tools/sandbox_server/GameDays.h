#pragma once

#include <cstdint>

namespace sandbox {

// The local world's one clock for days, in seconds since 1970 read in the
// server machine's own time zone, which on one machine is the time zone the
// client shows its stamps in. Game days begin at 05:00 (the day's tasks,
// sign-in and counters, the client's game day); game weeks begin on Monday
// at 05:00; the cards count calendar days from midnight, as the client's
// card window does. Pure; any thread.

// Whole game days, each from 05:00, counted so that a later day is larger.
[[nodiscard]] int64_t GameDay(int64_t seconds);
// Whole game weeks, each from Monday's 05:00.
[[nodiscard]] int64_t GameWeek(int64_t seconds);
// Whole calendar days, each from midnight.
[[nodiscard]] int64_t CalendarDay(int64_t seconds);
// The first second of the game day after the one of seconds.
[[nodiscard]] int64_t NextGameDayStart(int64_t seconds);

}  // namespace sandbox
