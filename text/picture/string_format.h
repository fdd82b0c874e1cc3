// StringFormat: turns a value, given as text or number, into text by a picture. Made for one
// call; no state, any thread. pFlag bit 0 keeps the value wherever the picture would lose it
// (no cut of @S; the plain value instead of a result without any digit).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/picture/string_picture.h"
#include "text/picture/unix_date.h"

class StringFormat : public UnixDate {
 public:
  // An omitted or blank picture gives the value without trailing spaces.
  virtual std::string FormatValue(std::string_view pValue, std::string_view pPicture = {},
                                  int pFlag = 0);
  // pValue is a day number, or Unix time when the picture says so.
  virtual std::string FormatDate(double pValue, std::string_view pPicture, int pFlag = 0);
  virtual std::string FormatDate(double pValue, StringPicture& pPic, int pFlag = 0);
  // The ISO 8601 year, week and weekday (1 Monday ... 7 Sunday) of a day number.
  virtual void Week(std::int32_t pValue, int& pYear, int& pWeek, int& pDay);
  // A picture text with U or M reads pValue as Unix time and shows its time of day.
  virtual std::string FormatTime(double pValue, std::string_view pPicture, int pFlag = 0);
  // With a parsed picture pValue is a time number; with Milli set, the milliseconds since
  // midnight counted from 0. A zero value clears the picture's U and Milli.
  virtual std::string FormatTime(double pValue, StringPicture& pPic, int pFlag = 0);
  virtual std::string FormatTimeHours(double pValue, std::string_view pPicture, int pFlag = 0);
  virtual std::string FormatNumber(double pValue, std::string_view pPicture, int pFlag = 0);
  virtual std::string FormatUnixTimestamp(double pValue, StringPicture& pPic, int pFlag = 0);
  virtual std::string FormatHex(std::string_view pValue, StringPicture& pPic, int pFlag = 0);
  virtual std::string FormatPattern(std::string_view pValue, StringPicture& pPic,
                                    int pFlag = 0);

 private:
  // The time of day that a picture with U or M shows of a Unix time; 0 stays 0.
  double TimeOfDay(double pValue, const StringPicture& pPic);
};
