// Small text helpers of the picture engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/picture/fixed_text.h"

namespace picture_detail {

inline constexpr std::string_view kDigitChars = "0123456789";

// The character at 1-based `pos`, a space outside the text.
inline char At(std::string_view text, int pos) {
  return pos >= 1 && static_cast<size_t>(pos) <= text.size() ? text[static_cast<size_t>(pos) - 1]
                                                             : ' ';
}

inline char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
inline char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `c` is one of the few characters of `set` (a loop beats memchr at these sizes).
inline bool InSet(std::string_view set, char c) {
  for (char s : set)
    if (s == c) return true;
  return false;
}

inline std::string_view Trimmed(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return start == text.size() ? std::string_view() : Clipped(text.substr(start));
}

// Removes the spaces at both ends of `text`.
inline void TrimInPlace(std::string& text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t start = 0;
  while (start < end && text[start] == ' ') ++start;
  if (end != text.size()) text.resize(end);
  if (start != 0) text.erase(0, start);
}

// The value of a text made only of digits (spaces around ignored), else 0.
double DigitsValue(std::string_view text);

std::string LowerText(std::string_view text);

// Writes `value` in `width` digits with leading zeros at `out` (room for 20 characters and
// `width`); answers the end.
char* WriteZeroPadded(char* out, long long value, int width);

}  // namespace picture_detail

namespace picture_detail {

// Writes "[zq] " and the clipped text as one debug output line.
void TraceLine(std::string_view text);

// The digits a hex dump writes per byte in `base` (2 to 36); bases past 16 take two.
int HexDigitsPerByte(int base);

// The weekday of a day number: 0 Sunday ... 6 Saturday.
inline int Weekday(std::int32_t day) { return (day % 7 + 7) % 7; }

// The Monday of ISO week 1 of `year`: the first Monday on or after 29 December before it.
std::int32_t MondayOfWeekOne(int year);

// A number as a 32-bit day or time number, clamped to that range.
std::int32_t ToLong(double value);

}  // namespace picture_detail
