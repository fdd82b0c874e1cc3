// Reading dates: the engine's own layouts, ISO dates with a time tail, month names, ISO weeks,
// bare numbers and compact digit runs.
#include <cmath>
#include <string>

#include "platform/runtime/dates.h"
#include "text/picture/date_words.h"
#include "text/picture/parsed_pictures.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_deformat.h"
#include "text/picture/string_picture.h"

using namespace picture_detail;

namespace {

constexpr size_t kPartLength = 20;

bool IsDateSeparator(char c) {
  return c == ',' || c == '.' || c == '/' || c == '-' || c == ' ' || c == '_' || c == '\\' ||
         c == '+';
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A value out of range becomes 1, not the nearest limit: month 15 gives 1, not 12.
int Clamp(double value, int low, int high) {
  return value < low || value > high ? 1 : static_cast<int>(value);
}

// The working state of one DeformatDate call.
class DateReader {
 public:
  // Takes what it reads of the picture before anything else may parse one.
  DateReader(StringDeformat& owner, std::string_view picture) : owner_(owner) {
    // The fields needed are copied out, so nothing here refers to the parsed picture after the
    // constructor ends.
    const StringPicture& pic = ParsedPicture(picture);
    format_ = pic.N;
    bySize_ = pic.S == "!";
    milli_ = !pic.Milli.Blank();
    unixTime_ = !pic.U.Blank();
  }

  double Read(std::string_view value);

 private:
  // kStart holds only until the first digit, letter or separator, and is what lets that first
  // character open part 1.
  enum class State { kStart, kSeparator, kDigits, kLetters };

  // Part numbers outside 1 to 3 give 0, so the "not found" value 0 can be passed in without a
  // check.
  double Value(int part) const { return part >= 1 && part <= 3 ? DigitsValue(parts_[part]) : 0; }
  void MakeParts(std::string_view text);
  void MakeYearNumber();
  void MakeMonthNumber();
  void MakeWeekNumber();
  void MakeDayNumber();
  double OnePart();
  double TwoParts();
  double ThreeParts();
  // The first of the parts listed that holds none of the found fields `a` and `b`.
  int FirstOther(std::initializer_list<int> order, int a, int b) const {
    // With two of the three parts known, this finds the one left over: order 3, 2, 1 with parts 1
    // and 2 taken gives 3.
    for (int part : order)
      if (part != a && part != b) return part;
    return 0;
  }
  bool FormatIn(char low, char high) const {
    // Only one-character format numbers can match, so "11" and "12" fall in neither range and take
    // the fallback layouts.
    const std::string_view n = format_.Text();
    return n.size() == 1 && n[0] >= low && n[0] <= high;
  }

  // Today's year and month, read when a rule needs them.
  int CurrentYear() { return Current().year; }
  int CurrentMonth() { return Current().month; }
  const runtime::CivilDate& Current() {
    // Month 0 marks the date as not read yet. Keeping it means that year and month come from the
    // same day within one call.
    if (today_.month == 0) today_ = runtime::DateOf(runtime::Today());
    return today_;
  }

  StringDeformat& owner_;
  StringPicture::Field<6> format_;  // the picture's format number
  bool bySize_ = false, milli_ = false, unixTime_ = false;
  runtime::CivilDate today_{0, 0, 0};
  // Index 0 stays empty. The parts are appended to and never cleared, so Read can run only once on
  // each reader.
  std::string parts_[4];  // 1 to 3
  int numberOfParts_ = 1;
  // Remains a space when the text has no separator; otherwise the last one met is passed to
  // DeformatDateText.
  char sep_ = ' ';
  // Each holds the number of the part where that field was found, or 0 when it was not.
  int yearPart_ = 0, monthPart_ = 0, weekPart_ = 0, dayPart_ = 0;
  double yearNumber_ = 0, monthNumber_ = 0, dayNumber_ = 0;
};

// Splits the text, lets the owner try its own layouts, and only on a 0 result works out the fields
// from their values. Year, month and week are looked for before the rule for the number of parts
// runs, as those rules depend on them.
double DateReader::Read(std::string_view value) {
  std::string text(Clipped(value));
  if (text.empty()) return 0;
  // An ISO time tail ("2024-01-15T10:30", "2024-01-15 T 10:30") is not read.
  const bool tail = (text.size() > 13 && text[13] == ':' && LowerChar(text[10]) == 't') ||
                    (text.size() > 15 && text[15] == ':' && text[10] == ' ' && text[12] == ' ' &&
                     LowerChar(text[11]) == 't');
  // The tail is blanked, not cut, from index 10, where the "T" or the space before it stands, so
  // the ten characters of the date remain.
  if (tail) text.replace(10, std::string::npos, text.size() - 10, ' ');
  MakeParts(text);
  double result =
      owner_.DeformatDateText(numberOfParts_, parts_[1], parts_[2], parts_[3],
                              std::string_view(&sep_, 1));
  if (result == 0) {
    // Text in which no part has a number other than 0, such as a month name alone, is no date.
    if (Value(1) == 0 && Value(2) == 0 && Value(3) == 0) return 0;
    MakeYearNumber();
    MakeMonthNumber();
    MakeWeekNumber();
    result = numberOfParts_ == 1 ? OnePart() : numberOfParts_ == 2 ? TwoParts() : ThreeParts();
  }
  const std::int32_t day = ToLong(std::trunc(result));
  // Milliseconds take precedence when the picture asks for both. Each conversion works on the
  // whole day, whichever way the date was found.
  if (milli_) return owner_.PlexaToUnixDate(day, 0, 1);
  if (unixTime_) return owner_.PlexaToUnixDate(day, 0, 0);
  return result;
}

// Splits the text into at most three parts. A change between digits and letters opens a new part,
// so "15Jan2024" gives "15", "Jan" and "2024". After a separator the state stays kSeparator, so
// mixed text holds together and "2024-W03-1" gives "2024", "W03" and "1".
void DateReader::MakeParts(std::string_view text) {
  int index = 0;
  State state = State::kStart;
  const double format = DigitsValue(format_.Text());
  auto append = [&](char c) {
    // Characters beyond the limit are dropped, while the part itself stays open.
    if (parts_[index].size() < kPartLength) parts_[index].push_back(c);
  };
  for (char c : text) {
    if (IsDigit(c)) {
      if (state == State::kLetters || state == State::kStart) {
        state = State::kDigits;
        ++index;
      }
      // The breaks on an index above 3 keep writes inside parts_ and leave the rest of the text
      // unread.
      if (index > 3) break;
      append(c);
      if (bySize_) {
        // Digits without separators are cut by size: two for each part, or four for the first part
        // in the year-first formats. "20240115" gives "2024", "01", "15" with format 12.
        const size_t complete =
            index == 1 && (format == 10 || format == 12 || format == 16) ? 4 : 2;
        if (parts_[index].size() == complete && ++index > 3) break;
      }
    } else if (IsDateSeparator(c)) {
      if (index == 0) index = 1;
      sep_ = c;
      state = State::kSeparator;
      // A part is closed only when it holds something, so the comma and space in "15, Jan" count
      // as one break.
      if (!Trimmed(parts_[index]).empty() && ++index > 3) break;
    } else if (IsLetter(c)) {
      if (state == State::kDigits || state == State::kStart) {
        state = State::kLetters;
        ++index;
      }
      if (index > 3) break;
      append(c);
    }
  }
  numberOfParts_ = !parts_[3].empty() ? 3 : !parts_[2].empty() ? 2 : 1;
}

void DateReader::MakeYearNumber() {
  for (int part = 1; part <= 3; ++part) {
    const double value = Value(part);
    // Neither range can be a day or a month, so such a number is the year wherever it stands. The
    // first match wins, and a two-digit year is kept as written.
    if ((value >= 1800 && value <= 2100) || (value >= 32 && value <= 99)) {
      yearPart_ = part;
      yearNumber_ = value;
      return;
    }
  }
}

void DateReader::MakeMonthNumber() {
  for (int part = 1; part <= 3; ++part) {
    // Month words all begin with a letter.
    if (parts_[part].empty() || !IsLetter(parts_[part][0])) continue;
    const std::string word = LowerText(Trimmed(parts_[part]));
    int month = 0;
    for (int m = 0; m < 12 && month == 0; ++m) {
      for (std::string_view w : kMonthWords[m].translated)
        if (!w.empty() && word == owner_.Translate(w)) month = m + 1;
      for (std::string_view w : kMonthWords[m].stored)
        if (!w.empty() && word == w) month = m + 1;
    }
    // An unknown word is still placed by its first letter when only one English month name starts
    // with it: "febr" gives 2. Letters such as j, m and a start several months and give nothing.
    if (month == 0 && !word.empty()) {
      const char first = word[0];
      month = first == 'f' ? 2 : first == 's' ? 9 : first == 'o' ? 10 : first == 'n' ? 11 : 0;
    }
    if (month != 0) {
      monthPart_ = part;
      monthNumber_ = month;
      // The word is replaced by its number so that Value can read this part like the others: "Jan"
      // becomes "1".
      parts_[part] = std::to_string(month);
      return;
    }
  }
}

void DateReader::MakeWeekNumber() {
  for (int part = 1; part <= 2; ++part) {
    const std::string& text = parts_[part];
    if (text.empty() || LowerChar(text[0]) != 'w') continue;
    // Takes the two characters after the "w", so "W03" gives 3. The part keeps its text, because
    // DateFromWeek is given the whole word.
    const double week = DigitsValue(std::string_view(text).substr(1, 2));
    if (week >= 1 && week <= 53) {
      weekPart_ = part;
      return;
    }
  }
}

void DateReader::MakeDayNumber() {
  for (int part = 1; part <= 3; ++part) {
    const double value = Value(part);
    // From 13 up it can't be a month, and 31 is below the year range, so the day is certain
    // whatever order the picture has.
    if (value >= 13 && value <= 31) {
      dayPart_ = part;
      dayNumber_ = value;
      return;
    }
  }
}

double DateReader::OnePart() {
  const std::string_view digits = Trimmed(parts_[1]);
  const double value = Value(1);
  const std::string_view format = format_.Text();
  // Reads year, month and day at fixed places: "050115" with two year digits and century 2000
  // gives 15 January 2005.
  auto byLayout = [&](size_t yearDigits, int century) {
    return runtime::DateNumber(static_cast<int>(DigitsValue(digits.substr(yearDigits, 2))),
                               static_cast<int>(DigitsValue(digits.substr(yearDigits + 2, 2))),
                               static_cast<int>(DigitsValue(digits.substr(0, yearDigits))) +
                                   century);
  };
  // A compact run of the picture's own layout is read by it first, so that 2000-2009 dates
  // ("050115") are not taken for day numbers.
  if (value != 0 && format == "11" && digits.size() == 6) return byLayout(2, 2000);
  if (value != 0 && format == "12" && digits.size() == 8) return byLayout(4, 0);
  // This test comes before the day number tests, so "2024" means 1 January 2024 and not day number
  // 2024.
  if (yearPart_ != 0) return runtime::DateNumber(1, 1, static_cast<int>(yearNumber_));
  if (value >= 1 && value <= 31) return runtime::DateNumber(CurrentMonth(), static_cast<int>(value), CurrentYear());
  if (value == 366) return runtime::DateNumber(12, 31, CurrentYear());
  // Read as a day of the current year: 100 is 1 January plus 99 days.
  if (value >= 100 && value <= 365) return runtime::DateNumber(1, 1, CurrentYear()) + value - 1;
  // Smaller numbers that no rule above took are day numbers already. Larger ones are tried as a
  // compact run, of which only the leading date digits are read.
  if (value < 99999) return value;
  if (format == "11" && digits.size() >= 6) return byLayout(2, 2000);
  if (format == "12" && digits.size() >= 8) return byLayout(4, 0);
  return value;
}

double DateReader::TwoParts() {
  double result = 0;
  if (weekPart_ != 0) {
    if (yearPart_ != 0)
      result = owner_.DateFromWeek(parts_[weekPart_], ToLong(Value(yearPart_)), 1);
    else if (weekPart_ == 1)
      result = owner_.DateFromWeek(parts_[1], CurrentYear(), ToLong(Value(2)));
    else
      result = owner_.DateFromWeek(parts_[2], ToLong(Value(1)), 1);
  } else if (yearPart_ != 0 && monthPart_ == 0) {
    // With only the year known, the other part must be the month: "2024/03" gives month 3, and the
    // date becomes the first of that month.
    monthPart_ = yearPart_ == 1 ? 2 : 1;
    monthNumber_ = Value(monthPart_);
  }
  if (result != 0) return result;
  const int other = (monthPart_ != 0 ? monthPart_ : yearPart_) == 1 ? 2 : 1;
  if (yearPart_ != 0 && monthPart_ != 0)
    return runtime::DateNumber(static_cast<int>(monthNumber_), 1, static_cast<int>(yearNumber_));
  // A month without a year leaves the other part as the day, so "15 Jan" falls in the current
  // year.
  if (monthPart_ != 0)
    return runtime::DateNumber(static_cast<int>(monthNumber_), ToLong(Value(other)), CurrentYear());
  MakeDayNumber();
  // A certain day overrules the picture's order: "13/05" is 13 May even when the format puts the
  // month first.
  if (dayPart_ != 0)
    return runtime::DateNumber(ToLong(Value(dayPart_ == 1 ? 2 : 1)),
                               static_cast<int>(dayNumber_), CurrentYear());
  // When both numbers could be a month, the format decides: "3/4" is 4 March with formats 0 to 4
  // and 3 April with 5 to 8.
  if (FormatIn('0', '4'))
    return runtime::DateNumber(Clamp(Value(1), 1, 12), Clamp(Value(2), 1, 31), CurrentYear());
  if (FormatIn('5', '8'))
    return runtime::DateNumber(Clamp(Value(2), 1, 12), Clamp(Value(1), 1, 31), CurrentYear());
  // The other formats put the year first, so the two parts are year and month, and the day is 1.
  const double year = Value(1);
  return runtime::DateNumber(Clamp(Value(2), 1, 12), 1, year < 1 ? CurrentYear() : ToLong(year));
}

double DateReader::ThreeParts() {
  if (weekPart_ != 0 && yearPart_ != 0) {
    // For "2024-W03-1" the year is part 1 and the week part 2, so part 3 gives weekday 1.
    const int day = FirstOther({3, 2, 1}, weekPart_, yearPart_);
    return owner_.DateFromWeek(parts_[weekPart_], ToLong(Value(yearPart_)), ToLong(Value(day)));
  }
  if (weekPart_ != 0) {
    if (weekPart_ == 1) return owner_.DateFromWeek(parts_[1], ToLong(Value(2)), ToLong(Value(3)));
    return owner_.DateFromWeek(parts_[2], ToLong(Value(1)), ToLong(Value(3)));
  }
  const int year = static_cast<int>(yearNumber_);
  if (yearPart_ != 0 && monthPart_ != 0) {
    // With year and month placed, the part left over is the day, so "15 Jan 2024" and "Jan 15
    // 2024" give the same date.
    const int day = FirstOther({3, 2, 1}, yearPart_, monthPart_);
    return runtime::DateNumber(static_cast<int>(monthNumber_), Clamp(Value(day), 1, 31), year);
  }
  if (yearPart_ != 0) {
    MakeDayNumber();
    int monthAt, dayAt;
    // The order of these tests matters: a certain day comes first, then a leading year, which
    // implies month before day, and only then the picture's format.
    if (dayPart_ != 0) {
      dayAt = dayPart_;
      monthAt = FirstOther({1, 2, 3}, yearPart_, dayPart_);
    } else if (yearPart_ == 1) {
      monthAt = 2, dayAt = 3;
    } else if (FormatIn('5', '8')) {
      dayAt = 1, monthAt = 2;
    } else {
      monthAt = 1, dayAt = 2;
    }
    return runtime::DateNumber(Clamp(Value(monthAt), 1, 12), Clamp(Value(dayAt), 1, 31), year);
  }
  // No year stood out, so the places come from the format alone, with year, month, day as the
  // order when neither range matches.
  int monthAt = 2, dayAt = 3, yearAt = 1;
  if (FormatIn('0', '4')) monthAt = 1, dayAt = 2, yearAt = 3;
  if (FormatIn('5', '8')) dayAt = 1, monthAt = 2, yearAt = 3;
  // A month above 12 is taken as the day if the other number can be a month: "15/01/05" in a
  // month-first format is read as 15 January. Without the swap, Clamp would turn 15 into month 1
  // and the day would become 1.
  if (Value(monthAt) > 12 && Value(dayAt) <= 12) std::swap(monthAt, dayAt);
  const double y = Value(yearAt);
  return runtime::DateNumber(Clamp(Value(monthAt), 1, 12), Clamp(Value(dayAt), 1, 31),
                             y < 1 ? CurrentYear() : ToLong(y));
}

}  // namespace

double StringDeformat::DeformatDate(std::string_view pValue, std::string_view pPicture) {
  // Blank text returns 0 before the picture is parsed. Otherwise a new reader serves this one
  // call, so nothing found in an earlier date carries over.
  if (Clipped(pValue).empty()) return 0;
  DateReader reader(*this, pPicture);
  return reader.Read(pValue);
}
