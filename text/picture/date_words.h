// The English words of the date reader: month names (with other languages' names that are
// compared as they stand) and weekday names.
#pragma once

#include <string_view>

namespace picture_detail {

struct MonthWords {
  std::string_view translated[3];  // passed through Translate before comparing
  std::string_view stored[6];
};
// Months 1 to 12 at indexes 0 to 11; unused slots are empty.
extern const MonthWords kMonthWords[12];

struct WeekdayWords {
  int weekday;  // 0 Sunday ... 6 Saturday
  std::string_view words[3];
};
extern const WeekdayWords kWeekdayWords[7];

}  // namespace picture_detail
