// Hexadecimal digits: the two digit tables, a digit's value, and bytes to digits and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvex_detail {

inline constexpr char kLowerHex[] = "0123456789abcdef";
inline constexpr char kUpperHex[] = "0123456789ABCDEF";

// The value of a hex digit in either case, or -1.
inline int HexDigitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of the hex digits, or -1 when any of them is not one.
inline int HexValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    int digit = HexDigitValue(static_cast<unsigned char>(c));
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// Appends the byte's two digits from `digits` (kLowerHex or kUpperHex).
inline void AppendHex(std::string& out, unsigned char byte, const char* digits = kLowerHex) {
  out.push_back(digits[byte >> 4]);
  out.push_back(digits[byte & 15]);
}

// Pairs the hex digits of `hex` into bytes written from `out`, skipping every other byte; a
// last digit without a partner is dropped. `out` may be the start of `hex` itself. Answers the
// number of bytes written.
inline std::size_t HexPairsToBytes(std::string_view hex, char* out) {
  std::size_t written = 0;
  int high = -1;
  for (char c : hex) {
    int digit = HexDigitValue(static_cast<unsigned char>(c));
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      out[written++] = static_cast<char>(high << 4 | digit);
      high = -1;
    }
  }
  return written;
}

}  // namespace corvex_detail
