/*
 * Small helpers for parsing and formatting pictures: digit texts, padding, rounding into 32 bits,
 * trace output and week starts. They keep no state, so they can be called in any order.
 */
#include "text/picture/picture_text.h"

#include "platform/runtime/dates.h"
#include "platform/win32/debug_output.h"

namespace picture_detail {

// Blank text and text with any non-digit give 0, so callers cannot tell these from a real zero.
double DigitsValue(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return 0;
  double value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerChar(c);
  return lower;
}

// Returns the end and writes no closing zero. The sign is not counted in `width`: -5 with width 2
// gives "-05". Negating as unsigned keeps the smallest value correct.
char* WriteZeroPadded(char* out, long long value, int width) {
  char digits[20];
  int count = 0;
  unsigned long long v = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                   : static_cast<unsigned long long>(value);
  do {
    digits[count++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) *out++ = '-';
  for (int i = count; i < width; ++i) *out++ = '0';
  while (count > 0) *out++ = digits[--count];
  return out;
}

void TraceLine(std::string_view text) {
  std::string line = "[zq] ";
  line.append(Clipped(text));
  OutputDebugStringA(line.c_str());
}

// Drops the fraction, holds the result to the 32-bit range and turns NaN into 0; the negated
// comparison lets NaN in here.
std::int32_t ToLong(double value) {
  if (!(value > -2147483648.0)) return value != value ? 0 : INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(value);
}

// The digits needed for 255 in the base: base 3 needs 6, since 3 to the fifth is only 243.
int HexDigitsPerByte(int base) {
  if (base == 2) return 8;
  if (base == 3) return 6;
  if (base >= 4 && base <= 6) return 4;
  if (base >= 7 && base <= 15) return 3;
  return 2;
}

// ISO week one begins between December 29 and January 4, so the first Monday from December 29 is
// its start.
std::int32_t MondayOfWeekOne(int year) {
  std::int32_t day = runtime::DateNumber(12, 29, year - 1);
  while (Weekday(day) != 1) ++day;
  return day;
}

}  // namespace picture_detail
