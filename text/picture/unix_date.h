// UnixDate: conversions between day and time numbers and Unix time (seconds or milliseconds
// since 1970-01-01 UTC), and the UTC clock. No state; any thread.
#pragma once

#include <cstdint>
#include <string_view>

class UnixDate {
 public:
  // pMilli: 1 milliseconds, 0 seconds, any other value decides by size (milliseconds from
  // 1e11 on, in either direction).
  virtual void Trace(std::string_view pMsg);
  // Days and times before 1970 count backwards (floor division).
  virtual std::int32_t UnixToPlexaDate(double pDateTime, int pMilli);
  virtual std::int32_t UnixToPlexaTime(double pDateTime, int pMilli);
  // Milliseconds only with pMilli 1. A day of 0 (no date) adds nothing; a time of 0 is midnight.
  virtual double PlexaToUnixDate(std::int32_t pDate, std::int32_t pTime, int pMilli);
  virtual std::int32_t UtcDate();
  virtual std::int32_t UtcTime();
  virtual double UtcNow();  // milliseconds

  virtual ~UnixDate() = default;

 protected:
  static bool CountsMilliseconds(double value, int pMilli);
};
