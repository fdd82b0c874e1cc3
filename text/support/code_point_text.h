// A Unicode code point written the way a value of a given encoding holds its characters, and
// the UTF-16 surrogate halves it may come from.
#pragma once

#include <cstdint>

namespace corvex_detail {

struct CodePointBytes {
  char bytes[8];
  int count = 0;
  bool exact = true;  // false: the code page has no such character ('?' was written)
};

// Encoding 1 UTF-8, 2 UTF-16 in the given byte order (1 big-endian), anything else ANSI in
// `codePage` (0 or -1: the system code page). `cp` must be a valid code point.
CodePointBytes EncodeCodePoint(char32_t cp, std::uint8_t encoding, int codePage,
                               std::uint8_t endian);

// Writes `cp` as UTF-8 into `out` (room for 4); answers the byte count.
int EncodeUtf8(char32_t cp, char* out);

inline bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
inline bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point of a high and a low surrogate half.
inline char32_t CombineSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace corvex_detail
