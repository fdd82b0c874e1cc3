#include <gtest/gtest.h>

#include "platform/runtime/dates.h"
#include "platform/win32/system_time.h"
#include "text/picture/unix_date.h"

namespace {

TEST(UnixDate, UnixToDayNumbers) {
  struct Row {
    double unix;
    int mode;
    std::int32_t day;
  };
  const Row rows[] = {
      {0, 0, 61730},
      {86400, 0, 61731},
      {1700000000000, -1, 61730 + 19675},
      {1700000000, 1, 61749},
      {1700000000, -1, 81405},
      // Before 1970 days count backwards; every such time was 1970-01-01.
      {-5, 0, 61729},
      {-86400, 0, 61729},
      {-86401, 0, 61728},
      {-1, 1, 61729},
      // Seconds from 2038-01-19 03:14:07 on were taken for milliseconds (day 61754).
      {2147483647, -1, 86585},
      {99999999999, -1, 61730 + 1157407},
      {100000000000, -1, 61730 + 1157},
  };
  UnixDate dates;
  for (const Row& r : rows)
    EXPECT_EQ(dates.UnixToPlexaDate(r.unix, r.mode), r.day) << r.unix << " mode " << r.mode;
}

TEST(UnixDate, UnixToTimeNumbers) {
  struct Row {
    double unix;
    int mode;
    std::int32_t time;
  };
  const Row rows[] = {
      {0, 0, 1},
      {3600, 0, 360001},
      {3600123, 1, 360013},
      {1700000000, -1, 8000001},
      {1700000000123, -1, 8000013},
      // A negative time is its time of day; it was 0 (no time).
      {-5, 0, 8639501},
      {-10, 1, 8640000},
  };
  UnixDate dates;
  for (const Row& r : rows)
    EXPECT_EQ(dates.UnixToPlexaTime(r.unix, r.mode), r.time) << r.unix << " mode " << r.mode;
}

TEST(UnixDate, DayAndTimeNumbersToUnix) {
  UnixDate dates;
  EXPECT_EQ(dates.PlexaToUnixDate(61731, 360001, 0), 90000);
  EXPECT_EQ(dates.PlexaToUnixDate(61731, 360001, 1), 90000000);
  EXPECT_EQ(dates.PlexaToUnixDate(61731, 0, 0), 86400);  // time 0 is midnight
  EXPECT_EQ(dates.PlexaToUnixDate(61731, 50, 0), 86400);  // whole seconds
  // Days before 1970 give negative Unix times; they all gave 0.
  EXPECT_EQ(dates.PlexaToUnixDate(61000, 1, 0), -63072000);
  EXPECT_EQ(dates.PlexaToUnixDate(61729, 51, 0), -86400);
  // Day 0 is no date: only the time counts.
  EXPECT_EQ(dates.PlexaToUnixDate(0, 360001, 0), 3600);
}

TEST(UnixDate, UtcClockAgreesWithTheSystemTime) {
  UnixDate dates;
  SYSTEMTIME before;
  GetSystemTime(&before);
  const std::int32_t day = dates.UtcDate();
  const std::int32_t time = dates.UtcTime();
  const double now = dates.UtcNow();
  EXPECT_EQ(day, runtime::DateNumber(before.wMonth, before.wDay, before.wYear));
  EXPECT_EQ((time - 1) % 100, 0);  // whole seconds
  EXPECT_NEAR(now, (day - 61730.0) * 86400000 + (time - 1) * 10.0, 2000);
}

}  // namespace
