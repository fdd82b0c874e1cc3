/*
 * Converts between Unix time and a pair of numbers: a day number, and a time number that counts
 * hundredths of a second since midnight plus 1. A Unix value is split by floor division, the day
 * from the quotient and the time from the remainder, so both calls need the same pMilli to agree.
 * The clock readers build the same numbers from the UTC system time.
 */
#include "text/picture/unix_date.h"

#include <cmath>

#include "platform/runtime/dates.h"
#include "platform/win32/system_time.h"
#include "text/picture/picture_text.h"

using namespace picture_detail;

namespace {

constexpr double kMillisPerDay = 86400000;
constexpr double kSecondsPerDay = 86400;

// Takes the sign of the divisor, unlike fmod: -1 second gives 86399, a time on the day before
// 1970.
double FloorMod(double value, double divisor) {
  return value - std::floor(value / divisor) * divisor;
}

std::int32_t DayOf(const SYSTEMTIME& now) {
  return runtime::DateNumber(now.wMonth, now.wDay, now.wYear);
}

}  // namespace

bool UnixDate::CountsMilliseconds(double value, int pMilli) {
  if (pMilli == 0 || pMilli == 1) return pMilli == 1;
  return std::fabs(value) >= 1e11;
}

void UnixDate::Trace(std::string_view pMsg) { TraceLine(pMsg); }

std::int32_t UnixDate::UnixToPlexaDate(double pDateTime, int pMilli) {
  const double perDay = CountsMilliseconds(pDateTime, pMilli) ? kMillisPerDay : kSecondsPerDay;
  return ToLong(std::floor(pDateTime / perDay) + runtime::kUnixEpochDay);
}

std::int32_t UnixDate::UnixToPlexaTime(double pDateTime, int pMilli) {
  if (!std::isfinite(pDateTime)) return 0;
  if (CountsMilliseconds(pDateTime, pMilli))
    return ToLong(std::floor(FloorMod(pDateTime, kMillisPerDay) / 10 + 1));
  return ToLong(std::floor(FloorMod(pDateTime, kSecondsPerDay) * 100 + 1));
}

double UnixDate::PlexaToUnixDate(std::int32_t pDate, std::int32_t pTime, int pMilli) {
  const double hundredths = pTime >= 1 ? pTime - 1.0 : 0.0;
  const double days = pDate != 0 ? static_cast<double>(pDate) - runtime::kUnixEpochDay : 0.0;
  if (pMilli == 1) return days * kMillisPerDay + hundredths * 10;
  // Whole seconds only: time number 151 is 1.5 seconds after midnight and adds 1.
  return std::floor(days * kSecondsPerDay + hundredths / 100);
}

std::int32_t UnixDate::UtcDate() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return DayOf(now);
}

std::int32_t UnixDate::UtcTime() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return now.wHour * 360000 + now.wMinute * 6000 + now.wSecond * 100 + 1;
}

// One clock reading serves both day and time, so midnight cannot fall between them.
double UnixDate::UtcNow() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return (DayOf(now) - static_cast<double>(runtime::kUnixEpochDay)) * kMillisPerDay +
         now.wHour * 3600000.0 + now.wMinute * 60000.0 + now.wSecond * 1000.0 +
         now.wMilliseconds;
}
