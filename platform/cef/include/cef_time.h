// Orvalt's CEF C API: a broken-down UTC time, epoch seconds and epoch microseconds.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_time_t {
  int year;          // four digits
  int month;         // 1 to 12
  int day_of_week;   // 0 Sunday to 6 Saturday
  int day_of_month;  // 1 to 31
  int hour;          // 0 to 23
  int minute;        // 0 to 59
  int second;        // 0 to 59 (60 is read as 59)
  int millisecond;   // 0 to 999
} cef_time_t;

// Microseconds since 1970-01-01 00:00 UTC; 0 means none.
typedef struct _cef_basetime_t {
  int64_t val;
} cef_basetime_t;

// Seconds since 1970-01-01 00:00 UTC, with fraction. 0 when the record is out of range.
int cef_time_to_doublet(const cef_time_t* cef_time, double* time);
int cef_time_from_doublet(double time, cef_time_t* cef_time);

#ifdef __cplusplus
}
#endif
