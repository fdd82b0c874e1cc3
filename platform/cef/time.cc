// CEF time records and epoch seconds, in UTC.
#include <cmath>
#include <ctime>

#include "platform/cef/include/cef_time.h"

namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

extern "C" {

// Returns 0 without touching the output when a field is out of range. The day of the week is not
// consulted.
int cef_time_to_doublet(const cef_time_t* cef_time, double* time) {
  if (cef_time == nullptr || time == nullptr) return 0;
  const cef_time_t& t = *cef_time;
  if (!InRange(t.year, 1601, 30827) || !InRange(t.month, 1, 12) ||
      !InRange(t.day_of_month, 1, 31) || !InRange(t.hour, 0, 23) || !InRange(t.minute, 0, 59) ||
      !InRange(t.second, 0, 60) || !InRange(t.millisecond, 0, 999)) {
    return 0;
  }
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  parts.tm_year = t.year - 1900;
  parts.tm_mon = t.month - 1;
  parts.tm_mday = t.day_of_month;
  parts.tm_hour = t.hour;
  parts.tm_min = t.minute;
  // A leap second is folded into second 59; left at 60, 23:59:60 would roll into the next day and
  // fail the day check below.
  parts.tm_sec = t.second == 60 ? 59 : t.second;
  std::time_t seconds = timegm(&parts);
  // A day past the month's end (30 February) comes back normalised: refuse it.
  if (parts.tm_mday != t.day_of_month) return 0;
  *time = static_cast<double>(seconds) + t.millisecond / 1000.0;
  return 1;
}

int cef_time_from_doublet(double time, cef_time_t* cef_time) {
  if (cef_time == nullptr || !std::isfinite(time)) return 0;
  // Rounding down keeps the fraction non-negative before 1970: -0.25 becomes -1 second plus 750
  // ms.
  double whole = std::floor(time);
  long long millis = std::llround((time - whole) * 1000.0);
  // Rounding can reach a full second: 1.9996 gives 1000 ms, which is carried to make 2 seconds and
  // 0 ms.
  if (millis == 1000) {
    whole += 1;
    millis = 0;
  }
  // The lower limit is the start of 1601, the first year cef_time_to_doublet accepts. Testing
  // before the cast keeps huge doubles away from the integer conversion.
  if (whole < -11644473600.0 || whole > 910692730000.0) return 0;
  std::time_t seconds = static_cast<std::time_t>(whole);
  std::tm parts{};
  if (gmtime_r(&seconds, &parts) == nullptr) return 0;
  cef_time->year = parts.tm_year + 1900;
  cef_time->month = parts.tm_mon + 1;
  cef_time->day_of_week = parts.tm_wday;
  cef_time->day_of_month = parts.tm_mday;
  cef_time->hour = parts.tm_hour;
  cef_time->minute = parts.tm_min;
  cef_time->second = parts.tm_sec;
  cef_time->millisecond = static_cast<int>(millis);
  return 1;
}

}  // extern "C"
