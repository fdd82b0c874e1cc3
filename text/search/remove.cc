// Removing texts, delimited sections, single bytes and byte sets from the value.
#include <cstring>
#include <string>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

// Closes up the value over the bytes `remove` flags, moving each kept run once. Answers the
// number removed.
template <typename Flagged>
int RemoveWhere(Corvex& s, Flagged remove) {
  char* v = s.Value.Address;
  const int length = s._DataEnd;
  int write = 0;
  for (int read = 0; read < length; ++read) {
    // The byte goes in unsigned, so values above 127 compare correctly with range limits and can
    // index a 256-entry map.
    if (remove(static_cast<std::uint8_t>(v[read]))) continue;
    // write stays at or behind read, so no byte is overwritten before it has been tested.
    if (write != read) v[write] = v[read];
    ++write;
  }
  ShrinkTo(s, write);
  return length - write;
}

}  // namespace

// Without a right delimiter this removes occurrences of pLeft, otherwise whole sections, or just
// their contents with pContentsOnly. Answers the number of removals, not of bytes.
int Corvex::Remove(std::string_view pLeft, std::string_view pRight, int pNoCase, int pContentsOnly,
                   int pCount) {
  if (pLeft.empty() || Size(pLeft) > _DataEnd) return 0;
  if (pRight.empty()) {
    if (pLeft.size() == 1 && pNoCase == 0 && pCount == 0) {
      return RemoveByte(static_cast<std::uint8_t>(pLeft[0]));
    }
    return Replace(pLeft, std::string_view("", 0), pCount, 1, 0, pNoCase);
  }
  const size_t length = static_cast<size_t>(_DataEnd);
  if (length < pLeft.size() + pRight.size()) return 0;
  // Copies, since the arguments may be views into the value, whose bytes move below.
  std::string left(pLeft), right(pRight), upperValue;
  std::string_view searched = UsedBytes();
  if (pNoCase != 0 && (HasLetters(left) || HasLetters(right))) {
    left = runtime::Upper(left);
    right = runtime::Upper(right);
    upperValue = runtime::Upper(searched);
    searched = upperValue;
  }
  char* v = Value.Address;
  // write is where the next kept run goes, keepFrom where that run starts, and cursor where
  // searching resumes. Moves write below keepFrom, which does not pass cursor, so the part still
  // to be searched is intact even when searched views the value itself.
  size_t write = 0, keepFrom = 0, cursor = 0;
  int count = 0;
  for (;;) {
    size_t l = FindIn(searched, left, cursor);
    if (l == std::string_view::npos || l + left.size() + right.size() > length) break;
    size_t r = FindIn(searched, right, l + left.size());
    if (r == std::string_view::npos) break;
    cursor = r + right.size();
    size_t from = pContentsOnly != 0 ? l + left.size() : l;
    size_t to = pContentsOnly != 0 ? r : r + right.size();
    // Such a pair does not count towards pCount; cursor is already past it, so the loop still
    // advances.
    if (from == to) continue;  // nothing between the delimiters
    // Removing "(" to ")" from "a(x)b(y)c": the first section leaves write 1 and keepFrom 4, the
    // second moves "b" to offset 1, and the final move puts "c" at offset 2, for a length of 3.
    if (write != keepFrom) std::memmove(v + write, v + keepFrom, from - keepFrom);
    write += from - keepFrom;
    keepFrom = to;
    // A pCount of 0 is never reached here, so it removes all sections.
    if (++count == pCount) break;
  }
  if (count == 0) return 0;
  if (write != keepFrom) std::memmove(v + write, v + keepFrom, length - keepFrom);
  ShrinkTo(*this, static_cast<int>(write + length - keepFrom));
  return count;
}

int Corvex::RemoveByte(std::uint8_t pByte) {
  // An absent byte is settled by one search, with no rewriting pass.
  if (_DataEnd == 0 ||
      std::memchr(Value.Address, pByte, static_cast<size_t>(_DataEnd)) == nullptr) {
    return 0;
  }
  return RemoveWhere(*this, [pByte](std::uint8_t b) { return b == pByte; });
}

int Corvex::RemoveByteRange(std::uint8_t pLow, std::uint8_t pHigh) {
  if (_DataEnd == 0 || pLow > pHigh) return 0;
  if (pLow == pHigh) return RemoveByte(pLow);
  return RemoveWhere(*this, [pLow, pHigh](std::uint8_t b) { return b >= pLow && b <= pHigh; });
}

int Corvex::_RemoveMatchingChars(std::string_view pCharMap) {
  if (pCharMap.size() != 256) {
    ErrorTrap("_removeMatchingChars", "Character Map parameter must be a string of size 256.", 1);
    return 0;
  }
  // Only an entry of exactly 1 removes its byte; _ReplaceMatchingChars, by contrast, accepts any
  // non-zero entry.
  return RemoveWhere(*this, [pCharMap](std::uint8_t b) { return pCharMap[b] == 1; });
}
