// Helpers shared by the files that search and edit a Corvex value: range clamping, ASCII word,
// letter and case tests, and the case-folded search.
#pragma once

#include <climits>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/runtime/case.h"
#include "text/corvex.h"

namespace corvex_detail {

inline int Size(std::string_view text) { return static_cast<int>(text.size()); }

// A start below 1 becomes 1; an end below 1 or past the length becomes the length.
inline void ClampRange(int& start, int& end, int length) {
  if (start < 1) start = 1;
  if (end < 1 || end > length) end = length;
}

// False when `count` bytes placed from the 1-based `start` would end past the largest length.
inline bool FitsFrom(int start, int count) {
  return static_cast<long long>(start) + count - 1 <= INT_MAX;
}

inline bool HasLetters(std::string_view text) {
  for (char c : text) {
    if (runtime::IsAlpha(c)) return true;
  }
  return false;
}

// Whether the texts are the same once ASCII letters are folded to one case.
inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (runtime::Lower(a[i]) != runtime::Lower(b[i])) return false;
  }
  return true;
}

// Whether `text` upper-cased (ASCII letters only) is `upper`.
inline bool EqualsUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (runtime::Upper(text[i]) != upper[i]) return false;
  }
  return true;
}

inline bool IsWordByte(char c) { return runtime::IsAlpha(c) || (c >= '0' && c <= '9'); }

inline bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

// Shortens the value in place: with UseBuffer on only the length goes down (CleanBuffer blanks
// the freed bytes); with it off the buffer is cut to the exact length. 0 empties the value.
inline void ShrinkTo(Corvex& s, int length) {
  if (length >= s._DataEnd) return;
  if (length <= 0) {
    s.Free();
  } else if (s.UseBuffer == 1) {
    if (s.CleanBuffer == 1) {
      std::memset(s.Value.Address + length, ' ', static_cast<std::size_t>(s._DataEnd - length));
    }
    s._DataEnd = length;
  } else {
    s.SetLength(length);
  }
}

// The offset of the first occurrence of `needle` in `haystack` at or after `from`, or npos.
inline std::size_t FindIn(std::string_view haystack, std::string_view needle,
                          std::size_t from = 0) {
  if (needle.empty() || from > haystack.size()) return std::string_view::npos;
  const void* hit =
      memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
  return hit == nullptr ? std::string_view::npos
                        : static_cast<std::size_t>(static_cast<const char*>(hit) - haystack.data());
}

// The offset of the first occurrence of `needleUpper` (already upper-cased) in `haystack`,
// whose bytes are compared upper-cased; npos when there is none. Linear, no whole copy.
std::size_t FindUpper(std::string_view haystack, std::string_view needleUpper);

}  // namespace corvex_detail
