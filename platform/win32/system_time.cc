/*
 * Splits one reading of the system clock into calendar and time-of-day fields.
 */
#include "platform/win32/system_time.h"

#include <chrono>

void GetSystemTime(SYSTEMTIME* time) {
  using namespace std::chrono;
  // Read once, so that date and time cannot fall on different sides of midnight.
  const auto now = system_clock::now();
  const auto days = floor<std::chrono::days>(now);
  const year_month_day date{days};
  const hh_mm_ss<milliseconds> clock{floor<milliseconds>(now - days)};
  time->wYear = static_cast<WORD>(static_cast<int>(date.year()));
  time->wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
  time->wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
  // c_encoding counts from Sunday as 0, the numbering that wDayOfWeek uses.
  time->wDayOfWeek = static_cast<WORD>(weekday{days}.c_encoding());
  time->wHour = static_cast<WORD>(clock.hours().count());
  time->wMinute = static_cast<WORD>(clock.minutes().count());
  time->wSecond = static_cast<WORD>(clock.seconds().count());
  time->wMilliseconds = static_cast<WORD>(clock.subseconds().count());
}
