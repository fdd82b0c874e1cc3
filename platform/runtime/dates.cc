/*
 * Turns calendar dates into day numbers and back with years that start in March, and derives
 * today's day number and the time of day from one clock. Today and ClockTime both read
 * LocalMillis, which answers the fixed instant when one is set and otherwise the system clock
 * shifted by the local UTC offset. The instant is atomic, so one thread may set it while others
 * read.
 */
#include "platform/runtime/dates.h"

#include <time.h>

#include <atomic>

namespace runtime {
namespace {

using Clock = std::chrono::system_clock;

// 0 while the real clock runs, else the fixed instant in milliseconds since 1970 plus one.
std::atomic<std::int64_t> fixed_instant{0};

// Days since 1970-01-01 of a Gregorian date (the year's months already in 1 to 12).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count with the year before, which puts the leap day at the very end of a
  // year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first: year -1 gives (-1 - 399)
  // / 400 = -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Gives the days before a month counted from March: April (1) is 155 / 5 = 31, May (2) is 308 /
  // 5 = 61.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 Gregorian years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + doe - 719468;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The local wall clock now, in milliseconds since 1970 of that wall clock.
std::int64_t LocalMillis() {
  std::int64_t fixed = fixed_instant.load();
  if (fixed != 0) return fixed - 1;
  const auto now = Clock::now();
  const std::time_t seconds = Clock::to_time_t(now);
  struct tm local;
  localtime_r(&seconds, &local);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  return millis + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace

std::int32_t DateNumber(int month, int day, int year) {
  // Month -2 of 2024 makes months -3; FloorDiv gives -1, so y is 2023 and m is -3 + 12 + 1 = 10.
  // The day is added to the first of that month, so day 0 or 32 carries without a case of its own.
  const std::int64_t months = static_cast<std::int64_t>(month) - 1;
  const std::int64_t y = year + FloorDiv(months, 12);
  const int m = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
  return static_cast<std::int32_t>(DaysFromCivil(y, m, 1) + day - 1 + kUnixEpochDay);
}

CivilDate DateOf(std::int32_t dayNumber) {
  const std::int64_t z = static_cast<std::int64_t>(dayNumber) - kUnixEpochDay + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out of the day within the era, so that dividing by 365 gives a year from 0
  // to 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

std::int32_t Today() {
  return static_cast<std::int32_t>(FloorDiv(LocalMillis(), 86400000) + kUnixEpochDay);
}

std::int32_t ClockTime() {
  const std::int64_t millis = LocalMillis();
  // The floor keeps the rest of the day from 0 to 86399999 before 1970 too, so the answer runs
  // from 1 to 8640000.
  return static_cast<std::int32_t>((millis - FloorDiv(millis, 86400000) * 86400000) / 10 + 1);
}

void FixClock(Clock::time_point instant) {
  // Without the added one, the instant 1970-01-01 00:00 would be stored as 0 and read as a running
  // clock.
  fixed_instant.store(
      std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count() +
      1);
}

void UnfixClock() { fixed_instant.store(0); }

}  // namespace runtime
