// Tests of what kind of bytes the value holds.
#include <cstring>

#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

// True when every byte of the clamped range passes `test` (also for an empty range).
template <typename Test>
bool EveryByte(Corvex& s, int start, int end, Test test) {
  // Positions are 1-based and inclusive, hence the i - 1 below.
  ClampRange(start, end, s._DataEnd);
  for (int i = start; i <= end; ++i) {
    if (!test(s.Value.Address[i - 1])) return false;
  }
  return true;
}

bool IsLowerByte(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperByte(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool Corvex::IsAll(std::string_view pAlphabet, std::string_view pTestString, int pClip) {
  // Clipping comes before the emptiness check, so an alphabet clipped to nothing answers false.
  if (pClip != 0) pAlphabet = pAlphabet.substr(0, ClipLen(pAlphabet));
  std::string_view text = pTestString.empty() ? UsedBytes() : pTestString;
  // An empty text answers false here, whereas the range tests below answer true for an empty
  // range.
  if (pAlphabet.empty() || text.empty()) return false;
  for (char c : text) {
    if (std::memchr(pAlphabet.data(), c, pAlphabet.size()) == nullptr) return false;
  }
  return true;
}

bool Corvex::IsAscii(int pStart, int pEnd) {
  return EveryByte(*this, pStart, pEnd,
                   [](char c) { return static_cast<unsigned char>(c) <= 127; });
}

bool Corvex::IsAllLower(int pStart, int pEnd) {
  return EveryByte(*this, pStart, pEnd, IsLowerByte);
}

// Only rejects A-Z, so digits and punctuation pass: "a1" is true here but false in IsAllLower.
bool Corvex::IsLower(int pStart, int pEnd) {
  return EveryByte(*this, pStart, pEnd, [](char c) { return !IsUpperByte(c); });
}

bool Corvex::IsAllUpper(int pStart, int pEnd) {
  return EveryByte(*this, pStart, pEnd, IsUpperByte);
}

bool Corvex::IsUpper(int pStart, int pEnd) {
  return EveryByte(*this, pStart, pEnd, [](char c) { return !IsLowerByte(c); });
}

bool Corvex::IsEmpty(int pStart, int pEnd) {
  // A range without bytes also counts as empty, since EveryByte then has nothing to reject.
  return EveryByte(*this, pStart, pEnd, [](char c) { return c == ' '; });
}

bool Corvex::IsDigit(int pPos) {
  // The bounds are tested first, so a position outside the value answers false without reading
  // memory.
  return pPos >= 1 && pPos <= _DataEnd && IsDigitByte(Value.Address[pPos - 1]);
}

bool Corvex::IsAllDigits(int pStart, int pEnd) {
  return EveryByte(*this, pStart, pEnd, IsDigitByte);
}

bool Corvex::ContainsADigit() {
  // Negates "no byte is a digit"; a range without bytes passes that inner test, so an empty value
  // gives false.
  return !EveryByte(*this, 1, 0, [](char c) { return !IsDigitByte(c); });
}
