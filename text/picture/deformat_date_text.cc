// Relative date words ("tomorrow", "next friday", "today-5", "week 5") and ISO week dates.
#include <string>

#include "platform/runtime/dates.h"
#include "text/picture/date_words.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_deformat.h"

using namespace picture_detail;

// The result is the Monday of week one, plus whole weeks, plus the day offset, with pDay 1 as
// Monday. "W05" with day 3 gives that Monday + 28 + 2.
std::int32_t StringDeformat::DateFromWeek(std::string_view pWeek, std::int32_t pYear,
                                          std::int32_t pDay) {
  const std::string_view week = Trimmed(pWeek);
  if (week.empty()) return 0;
  // After a "w" at most two characters are read; without it the whole text is.
  const std::string_view digits =
      LowerChar(week[0]) == 'w' ? week.substr(1, 2) : week;
  double number = DigitsValue(digits);
  if (number > 53) number = 53;
  return MondayOfWeekOne(pYear) + ToLong(number - 1) * 7 + (pDay - 1);
}

// Tries each word group in turn; 0 means no date was recognised.
double StringDeformat::DeformatDateText(int pNumberOfParts, std::string_view pPart1,
                                        std::string_view pPart2, std::string_view,
                                        std::string_view pSep) {
  const std::string first = LowerText(Trimmed(pPart1));
  // Every word of the table begins with a letter.
  if (first.empty() || LowerChar(first[0]) < 'a' || LowerChar(first[0]) > 'z') return 0;
  const std::int32_t today = runtime::Today();
  const std::string second = LowerText(Trimmed(pPart2));
  // Words of three or more letters pass through Translate; shorter ones are compared as they
  // stand.
  auto is = [&](const std::string& word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
      if (word == (w.size() >= 3 ? Translate(w) : std::string(w))) return true;
    return false;
  };
  auto weekday = [&](const std::string& word) {
    // Empty entries are skipped, or "next" with nothing after it would match one. The result -1
    // means no match, since 0 counts as a weekday.
    for (const WeekdayWords& day : kWeekdayWords)
      for (std::string_view w : day.words)
        if (!w.empty() && word == Translate(w)) return day.weekday;
    return -1;
  };
  const runtime::CivilDate date = runtime::DateOf(today);
  // Months before the current quarter: May gives (5 - 1) / 3 * 3 = 3, so next quarter starts in
  // month 3 + 4 = 7 and the last one in 3 - 2 = 1.
  const int quarter = (date.month - 1) / 3 * 3;

  if (is(first, {"week", "w", "u"}) && DigitsValue(second) > 0) {
    // The year's first Thursday lies in ISO week 1, and three days earlier is its Monday. If
    // January 1 is a Friday, the Thursday is January 7 and week 1 starts on January 4.
    std::int32_t thursday = runtime::DateNumber(1, 1, date.year);
    while (Weekday(thursday) != 4) ++thursday;
    return thursday - 3 + (DigitsValue(second) - 1) * 7;
  }
  if (is(first, {"tomorrow", "tm"})) return today + 1;
  if (is(first, {"yesterday", "yd", "y"})) return today - 1;
  if (is(first, {"today", "t"})) {
    if (pNumberOfParts == 1) return today;
    if (pNumberOfParts == 2 && pSep == "+") return today + DigitsValue(second);
    if (pNumberOfParts == 2 && pSep == "-") return today - DigitsValue(second);
    return 0;
  }
  const bool next = is(first, {"next", "nx"});
  if (next || is(first, {"last", "previous", "pv", "ls"})) {
    const int step = next ? 1 : -1;
    if (is(second, {"day", "d"})) return today + step;
    if (is(second, {"week", "w"})) return today + 7 * step;
    // The month passed can be 0 or 13, so this relies on DateNumber carrying into the neighbouring
    // year.
    if (is(second, {"month", "m"})) return runtime::DateNumber(date.month + step, 1, date.year);
    if (is(second, {"quarter", "q"}))
      return runtime::DateNumber(quarter + (next ? 4 : -2), 1, date.year);
    if (is(second, {"year", "y"})) return runtime::DateNumber(1, 1, date.year + step);
    const int target = weekday(second);
    if (target >= 0) {
      int days = next ? (target - Weekday(today) + 7) % 7 : (Weekday(today) - target + 7) % 7;
      // On a Friday, "next friday" is a week ahead, not today.
      if (days == 0) days = 7;
      return today + step * days;
    }
  }
  return 0;
}
