// The runtime's date helpers. A day number counts days with 61730 = 1970-01-01 (day 4 is
// 1801-01-01, days before 1800-12-28 are negative); a time number is hundredths of a second
// since midnight plus 1. Today and now are local and come from one settable clock. Any thread.
#pragma once

#include <chrono>
#include <cstdint>

namespace runtime {

inline constexpr std::int32_t kUnixEpochDay = 61730;

// The day number of (month, day, year). Months and days outside their range carry into the
// neighbouring months and years: month 13 is January of the next year, month 0 December and
// month -2 October of the previous year, day 0 the last day of the month before. The year is
// taken as written (Gregorian rules throughout).
std::int32_t DateNumber(int month, int day, int year);

struct CivilDate {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};
CivilDate DateOf(std::int32_t dayNumber);
inline int YearOf(std::int32_t dayNumber) { return DateOf(dayNumber).year; }
inline int MonthOf(std::int32_t dayNumber) { return DateOf(dayNumber).month; }

// Today's local date as a day number, and the local time now as a time number.
std::int32_t Today();
std::int32_t ClockTime();

// The clock behind Today and ClockTime: the real one, or a fixed instant (for tests). While
// fixed, local time is UTC so that tests do not depend on the machine's time zone.
void FixClock(std::chrono::system_clock::time_point instant);
void UnfixClock();

}  // namespace runtime
