/*
 * Checks how local times map to game days, game weeks and calendar days, and when the next game
 * day starts. The first test compares differences between two times, so it does not depend on
 * where the numbering begins.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "GameDays.h"
#include "support/LocalTime.h"

namespace e2e {
namespace {

using testsupport::LocalTime;

// Game days turn at 05:00, weeks at Monday's 05:00, calendar days (the
// cards') at midnight, all by the local wall clock. 2024-03-04 was a Monday.
TEST(GameDaysTest, DaysTurnAtFiveWeeksOnMondayAndCalendarDaysAtMidnight) {
  struct Case {
    const char* what;
    int64_t before;
    int64_t after;
    int64_t days;
    int64_t weeks;
    int64_t calendarDays;
  };
  // Each pair lies on or around a turn. From Monday 05:00 to the next Monday 04:59 there are seven
  // midnights but only six turns at five, hence 6 days, 0 weeks and 7 calendar days.
  const Case cases[] = {
      {"04:59:59 and 05:00 of a Monday", LocalTime(2024, 3, 4, 4, 59, 59), LocalTime(2024, 3, 4, 5), 1, 1, 0},
      {"midnight turns only the calendar", LocalTime(2024, 3, 5, 23, 59, 59), LocalTime(2024, 3, 6, 0), 0, 0,
       1},
      {"Sunday night is the same week", LocalTime(2024, 3, 4, 5), LocalTime(2024, 3, 11, 4, 59), 6, 0, 7},
      {"to the next Monday's 05:00", LocalTime(2024, 3, 11, 4, 59), LocalTime(2024, 3, 11, 5), 1, 1, 0},
      {"over a month's end", LocalTime(2024, 2, 29, 6), LocalTime(2024, 3, 1, 6), 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sandbox::GameDay(c.after) - sandbox::GameDay(c.before), c.days);
    EXPECT_EQ(sandbox::GameWeek(c.after) - sandbox::GameWeek(c.before), c.weeks);
    EXPECT_EQ(sandbox::CalendarDay(c.after) - sandbox::CalendarDay(c.before), c.calendarDays);
  }
}

TEST(GameDaysTest, TheNextDayStartsAtTheNextFiveOClock) {
  struct Case {
    const char* what;
    int64_t at;
    int64_t next;
  };
  // The next start is strictly later than the given time: exactly 05:00 on the 4th gives 05:00 on
  // the 5th.
  const Case cases[] = {
      {"before five: the same date's", LocalTime(2024, 3, 4, 4, 59, 59), LocalTime(2024, 3, 4, 5)},
      {"at five: the next date's", LocalTime(2024, 3, 4, 5), LocalTime(2024, 3, 5, 5)},
      {"in the evening", LocalTime(2024, 3, 4, 23), LocalTime(2024, 3, 5, 5)},
      {"at a month's end", LocalTime(2024, 2, 29, 12), LocalTime(2024, 3, 1, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sandbox::NextGameDayStart(c.at), c.next);
    // The start itself already counts as the new day, exactly one after the day of the given time.
    EXPECT_EQ(sandbox::GameDay(c.next), sandbox::GameDay(c.at) + 1);
  }
}

}  // namespace
}  // namespace e2e
