// A Unicode code point written the way a value of a given encoding holds its characters.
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

}  // namespace corvex_detail
