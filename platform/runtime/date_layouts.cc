// Date and time pictures.
#include <array>
#include <cmath>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/picture_layouts.h"

namespace runtime::picture_layouts {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

char SeparatorOf(char token, char none) {
  switch (token) {
    case '.':
      return '.';
    case '-':
      return '-';
    case '_':
      return ' ';
    case '`':
      return ',';
    default:
      return none;
  }
}

// A layout's text, written on the stack and handed out as one string. Dates and times of
// 32-bit day and time numbers stay far below its size.
class LayoutText {
 public:
  void Push(char c) { text_[size_++] = c; }
  void Append(std::string_view text) {
    for (char c : text) Push(c);
  }
  // `value` in `width` digits with leading zeros, or `width` spaces for a blank date.
  void Number(int value, int width, bool blank) {
    if (blank) {
      for (int i = 0; i < width; ++i) Push(' ');
      return;
    }
    char digits[16];
    int n = 0;
    unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0 || n < width);
    if (value < 0) Push('-');
    while (n > 0) Push(digits[--n]);
  }
  std::string Str() const { return std::string(text_, size_); }

 private:
  char text_[48];
  size_t size_ = 0;
};

// The layout of each date format: fields separated by the picture's separator. Letters: d day,
// m month, y two-digit year, Y year, n short month name, N month name; other characters are
// written as they stand and '/' is the separator.
constexpr std::array<std::string_view, 19> kDateLayouts = {
    "",      "m/d/y", "m/d/Y", "n d,Y", "N d,Y", "d/m/y", "d/m/Y", "d n y", "d n Y", "y/m/d",
    "Y/m/d", "ymd",   "Ymd",   "m/y",   "m/Y",   "y/m",   "Y/m",   "Y-m-d", "d N Y"};

}  // namespace

std::string FormatDate(double dayNumber, std::string_view picture) {
  PictureCursor at(picture, 2);
  at.Take("0");
  const int format = at.Digits();
  const char separator = SeparatorOf(at.Take(".`-_"), '/');
  // Day numbers as far as 32 bits reach.
  if (format < 1 || format >= static_cast<int>(kDateLayouts.size()) ||
      !(std::fabs(dayNumber) < 2147483647.0))
    return NumberToText(dayNumber);
  const bool blank = dayNumber == 0;
  const CivilDate date = DateOf(static_cast<std::int32_t>(std::floor(dayNumber)));
  LayoutText out;
  for (char field : kDateLayouts[static_cast<size_t>(format)]) {
    switch (field) {
      case 'd':
        out.Number(date.day, 2, blank);
        break;
      case 'm':
        out.Number(date.month, 2, blank);
        break;
      case 'y':
        out.Number((date.year % 100 + 100) % 100, 2, blank);
        break;
      case 'Y':
        out.Number(date.year, 4, blank);
        break;
      case 'n':
        out.Append(blank ? "   " : kMonths[static_cast<size_t>(date.month - 1)].substr(0, 3));
        break;
      case 'N':
        if (!blank) out.Append(kMonths[static_cast<size_t>(date.month - 1)]);
        break;
      case '/':
        out.Push(separator);
        break;
      default:
        out.Push(field);
    }
  }
  return out.Str();
}

std::string FormatTime(double timeNumber, std::string_view picture) {
  PictureCursor at(picture, 2);
  const int format = at.Digits();
  const char separator = SeparatorOf(at.Take(".`-_"), ':');
  const bool blankZero = at.Take("Bb") != 0;
  if ((format != 7 && format != 8) || !(std::fabs(timeNumber) < 1e15))
    return NumberToText(timeNumber);
  if (timeNumber == 0 && blankZero) return "";
  const long long hundredths = static_cast<long long>(std::floor(timeNumber)) - 1;
  const long long seconds = ((hundredths / 100) % 86400 + 86400) % 86400;
  LayoutText out;
  out.Number(static_cast<int>(seconds / 3600), 2, false);
  out.Push(separator);
  out.Number(static_cast<int>(seconds / 60 % 60), 2, false);
  if (format == 8) {
    out.Push(separator);
    out.Number(static_cast<int>(seconds % 60), 2, false);
  }
  return out.Str();
}

}  // namespace runtime::picture_layouts
