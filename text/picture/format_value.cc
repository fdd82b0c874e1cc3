// Formatting by picture: the dispatch, dates, numbers, decimal hours, strings and patterns.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/picture_format.h"
#include "text/picture/parsed_pictures.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_format.h"

using namespace picture_detail;

namespace {

// Used where flag bit 0 is set: a formatted result without a digit gives way to the value itself.
bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsDigit);
}

// Cuts the value to the picture's length. "@S5" turns "abcdefg" into "abcde"; a bare "@S" parses
// to length -1, which keeps the whole value.
std::string FormatString(std::string_view value, const StringPicture& pic, int flag) {
  // A length that cannot be read keeps the value: storing "" would lose it.
  if (pic.Length.Blank()) return std::string(value);
  const double length = runtime::TextToNumber(pic.Length.Text());
  if (length < 0) return std::string(value);
  if (length == 0) return "";
  // Flag bit 0 turns the cutting off, though a length of 0 has already returned "". Comparing in
  // double means the cast below only sees a length smaller than the value's.
  if ((flag & 1) == 0 && length < static_cast<double>(value.size()))
    return std::string(value.substr(0, static_cast<size_t>(length)));
  return std::string(value);
}

}  // namespace

std::string StringFormat::FormatValue(std::string_view pValue, std::string_view pPicture,
                                      int pFlag) {
  if (Clipped(pPicture).empty()) return std::string(Clipped(pValue));
  // A copy, because several calls below take the picture by non-const reference, and any further
  // parsing on this thread could replace the cached entry.
  StringPicture pic = ParsedPicture(pPicture);
  switch (pic.PicType.First()) {
    case 'D':
      return FormatDate(runtime::TextToNumber(pValue), pPicture, pFlag);
    case 'T':
      return FormatTime(TimeOfDay(runtime::TextToNumber(pValue), pic), pic, pFlag);
    case 'H':
      return FormatTimeHours(runtime::TextToNumber(pValue), pPicture, pFlag);
    case 'N':
      return FormatNumber(runtime::TextToNumber(pValue), pPicture, pFlag);
    case 'U':
      return FormatUnixTimestamp(runtime::TextToNumber(pValue), pic, pFlag);
    case 'X':
      return FormatHex(pValue, pic, pFlag);
    case 'S':
      return FormatString(pValue, pic, pFlag);
    case 'P':
    case 'K':
      return FormatPattern(pValue, pic, pFlag);
    // Also reached by "@E", which parses but has no case here, and by texts of no known kind: the
    // runtime formatter gets the original text.
    default: {
      std::string text = runtime::Pictures().Format(pValue, pPicture);
      TrimInPlace(text);
      if ((pFlag & 1) != 0 && !HasDigit(text)) return std::string(pValue);
      return text;
    }
  }
}

std::string StringFormat::FormatDate(double pValue, std::string_view pPicture, int pFlag) {
  StringPicture pic = ParsedPicture(pPicture);
  return FormatDate(pValue, pic, pFlag);
}

// Works on day numbers: Unix values are converted first, week formats are built here, and the rest
// goes to the runtime formatter. It changes Pic, U and Milli in `pPic`, so a caller must not pass
// a picture it still needs as parsed.
std::string StringFormat::FormatDate(double pValue, StringPicture& pPic, int) {
  std::string datePicture = pPic.CreateDatePicture(0);
  if (datePicture.size() > 20) datePicture.resize(20);
  if (pValue == 0) {
    // A zero date is never Unix time, and today is a day number, not milliseconds.
    pPic.U = "";
    pPic.Milli = "";
    if (!pPic.Local.Blank())
      pValue = runtime::Today();
    else if (!pPic.Utc.Blank())
      pValue = UtcDate();
  }
  // Milliseconds become seconds before the Unix conversion: 86400000 becomes 86400. Parsing a date
  // picture with Milli also sets U, so the next line then runs as well.
  if (pValue != 0 && !pPic.Milli.Blank()) pValue /= 1000;
  if (!pPic.U.Blank()) pValue = UnixToPlexaDate(pValue, -1);

  const std::string_view format = pPic.N.Text();
  if (format == "91" || format == "92" || format == "93") {
    if (pValue == 0 && !pPic.B.Blank()) return "";
    int year, week, day;
    Week(ToLong(std::floor(pValue)), year, week, day);
    // The "!" token parses to an empty separator, so it is settled before First() is asked for a
    // character.
    const std::string sep = pPic.S == "!" ? "" : std::string(1, pPic.Separator.First());
    const std::string y = std::to_string(year);
    char digits[24] = {'W'};
    // Week 5 gives "W05". With year 2024, day 3 and "-", format 93 then returns "2024-W05-3".
    const std::string ww(digits, WriteZeroPadded(digits + 1, week, 2));
    if (format == "91") return y + sep + ww;
    if (format == "92") return ww + sep + y;
    return y + sep + ww + sep + std::to_string(day);
  }
  const double number = DigitsValue(format);
  // Formats 3, 7, 8 and 18 show a zero value as nothing even without B.
  if (pValue == 0 && (number == 3 || number == 7 || number == 8 || number == 18 ||
                      !pPic.B.Blank()))
    return "";
  std::string text = runtime::Pictures().Format(pValue, datePicture);
  // Done before the clipping below, so trailing spaces turned into zeros stay.
  if (pValue == 0 && !pPic.Fill.Blank()) std::replace(text.begin(), text.end(), ' ', '0');
  text.resize(Clipped(text).size());
  // CreateDatePicture(0) left "!" out of the picture text, so slashes can come back and are
  // dropped here: "2024/05/07" becomes "20240507".
  if (pPic.S == "!") text.erase(std::remove(text.begin(), text.end(), '/'), text.end());
  return text;
}

// Finds the ISO week date. A day before the Monday of week one counts in the last week of the year
// before; a day after the year's last Sunday counts in week 1 of the next. For January 1, 2021,
// week one starts on January 4, so the count runs from December 30, 2019: 368 / 7 + 1 is week 53
// of 2020.
void StringFormat::Week(std::int32_t pValue, int& pYear, int& pWeek, int& pDay) {
  pYear = runtime::YearOf(pValue);
  std::int32_t first = MondayOfWeekOne(pYear);
  // December 28 lies in the last week of its year, so the first Sunday from there ends that week.
  std::int32_t last = runtime::DateNumber(12, 28, pYear);
  while (Weekday(last) != 0) ++last;
  if (pValue < first) {
    --pYear;
    first = MondayOfWeekOne(pYear);
    pWeek = (pValue - first) / 7 + 1;
  } else if (pValue > last) {
    pWeek = 1;
    ++pYear;
  } else {
    pWeek = (pValue - first) / 7 + 1;
  }
  pDay = Weekday(pValue);
  if (pDay == 0) pDay = 7;
}

std::string StringFormat::FormatNumber(double pValue, std::string_view pPicture, int pFlag) {
  // One named result on every path, so that it is built in place.
  const bool plain = Clipped(pPicture).empty();
  std::string text =
      plain ? runtime::NumberToText(pValue) : runtime::Pictures().Format(pValue, pPicture);
  if (!plain) {
    TrimInPlace(text);
    if ((pFlag & 1) != 0 && !HasDigit(text)) text = runtime::NumberToText(pValue);
  }
  return text;
}

// 360000 units make one hour, so 540000 is formatted as 1.5. The number formatter does the rest
// once the letter H, in either case, has become N.
std::string StringFormat::FormatTimeHours(double pValue, std::string_view pPicture, int pFlag) {
  std::string picture(pPicture);
  if (picture.size() >= 2 && UpperChar(picture[1]) == 'H') picture[1] = 'N';
  return FormatNumber(pValue / 360000, picture, pFlag);
}

std::string StringFormat::FormatPattern(std::string_view pValue, StringPicture& pPic, int) {
  // "#" is a digit, "<" a digit shown as a space while only zeros came before it, and ">"
  // two such digits. The value's digits fill the positions from the right; more digits than
  // positions show every position as "#".
  std::string pattern;
  for (char c : pPic.Pattern.Text()) pattern.append(c == '>' ? "<<" : std::string(1, c));
  if (pPic.Pic.empty() || pattern.empty()) return std::string(Clipped(pValue));
  std::string digits;
  for (char c : pValue)
    if (IsDigit(c)) digits.push_back(c);
  const size_t positions =
      static_cast<size_t>(std::count_if(pattern.begin(), pattern.end(),
                                        [](char c) { return c == '#' || c == '<'; }));
  // The search also finds nothing in an empty string, so a value without digits is blank as well.
  if (!pPic.B.Blank() && digits.find_first_not_of('0') == std::string::npos) return "";
  const bool overflow = digits.size() > positions;
  // Padding makes digits and positions equal in number, so `next` never runs past the end. With
  // the pattern "<#:##", "905" becomes "0905" and prints as " 9:05".
  if (!overflow) digits.insert(0, positions - digits.size(), '0');
  std::string text;
  size_t next = 0;
  bool significant = false;
  for (char c : pattern) {
    if (c != '#' && c != '<') {
      text.push_back(c);
      continue;
    }
    const char digit = overflow ? '#' : digits[next++];
    // An overflow "#" counts as significant, so "<" positions show it too: "12345" in "<#:##"
    // gives "##:##".
    significant = significant || digit != '0';
    text.push_back(c == '<' && !significant ? ' ' : digit);
  }
  return text;
}
