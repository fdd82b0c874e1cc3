// StringDeformat: reads back the value that a picture wrote, or that a person typed in its
// spirit. Made for one call; no state, any thread. Every method reaches the others through
// its virtual slots, so a derived class can replace any one of them (Translate replaces the
// English words of the date reader).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/picture/unix_date.h"

class StringDeformat : public UnixDate {
 public:
  // The text unchanged.
  virtual std::string Translate(std::string_view pText);
  // The day number of weekday pDay (1 Monday ... 7 Sunday) of ISO week pWeek ("W05" or "5")
  // of pYear; 0 for a blank week.
  virtual std::int32_t DateFromWeek(std::string_view pWeek, std::int32_t pYear,
                                    std::int32_t pDay);
  // Dispatches on the picture's kind; an omitted or unreadable picture gives the text.
  virtual std::string DeformatValue(std::string_view pValue, std::string_view pPicture = {});
  virtual std::string DeformatScientific(std::string_view pValue,
                                         std::string_view pPicture = {});
  virtual std::string DeformatPattern(std::string_view pValue, std::string_view pPicture = {});
  virtual std::string DeformatHex(std::string_view pValue, std::string_view pPicture = {});
  // The plain number: digits with at most a "." and a leading "-"; "" when none.
  virtual std::string DeformatNumber(std::string_view pValue, std::string_view pPicture = {});
  // The time number that formats as the same decimal hours.
  virtual double DeformatTimeHours(std::string_view pValue, std::string_view pPicture = {});
  // A time number; seconds (U) or milliseconds (M) since midnight when the picture asks.
  virtual double DeformatTime(std::string_view pValue, std::string_view pPicture = {});
  // A day number; Unix seconds (U) or milliseconds (M) when the picture asks; 0 when unread.
  virtual double DeformatDate(std::string_view pValue, std::string_view pPicture = {});
  // The day number that relative words name ("tomorrow", "next friday", "today+3"), or 0.
  virtual double DeformatDateText(int pNumberOfParts, std::string_view pPart1,
                                  std::string_view pPart2, std::string_view pPart3,
                                  std::string_view pSep);
  // Unix seconds, or milliseconds when the picture has M.
  virtual double DeformatUnixTimestamp(std::string_view pValue, std::string_view pPicture = {});
};
