// The Windows system clock: the UTC date and time now.
#pragma once

#include "platform/win32/types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// Fills `time` with the current date and time in UTC. Any thread.
void GetSystemTime(SYSTEMTIME* time);
