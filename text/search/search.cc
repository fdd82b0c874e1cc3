// Finding texts, characters and bytes in the value or in a caller's text.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

// The 1-based position of `byte` in text[start..end] (clamped), or 0.
int FindByteIn(std::string_view text, char byte, int start, int end) {
  ClampRange(start, end, Size(text));
  if (text.empty() || start > end) return 0;
  const void* hit =
      std::memchr(text.data() + start - 1, byte, static_cast<size_t>(end - start + 1));
  return hit == nullptr ? 0 : static_cast<int>(static_cast<const char*>(hit) - text.data()) + 1;
}

int CountByteIn(std::string_view text, char byte) {
  int count = 0;
  for (const char* at = text.data(); at < text.data() + text.size(); ++at) {
    at = static_cast<const char*>(std::memchr(at, byte, text.data() + text.size() - at));
    // Must leave before the loop's increment and bounds test work on a null pointer.
    if (at == nullptr) break;
    ++count;
  }
  return count;
}

}  // namespace

int Corvex::FindCharsAddr(std::string_view pSearchValue, const void* pAddr, int pLen) {
  // memmem reports an empty text as found at the first byte; this guard makes it no match instead.
  if (pSearchValue.empty() || pAddr == nullptr || pLen < 1) return 0;
  const void* hit =
      memmem(pAddr, static_cast<size_t>(pLen), pSearchValue.data(), pSearchValue.size());
  return hit == nullptr
             ? 0
             : static_cast<int>(static_cast<const char*>(hit) - static_cast<const char*>(pAddr)) +
                   1;
}

int Corvex::FindChars(std::string_view pSearchValue, int pStart, int pEnd) {
  return FindChars(pSearchValue, pStart, pEnd, UsedBytes());
}

int Corvex::FindChars(std::string_view pSearchValue, int pStart, int pEnd,
                      std::string_view p_Text) {
  if (p_Text.data() == nullptr || p_Text.empty()) return 0;
  ClampRange(pStart, pEnd, Size(p_Text));
  if (pStart > pEnd) return 0;
  int hit = FindCharsAddr(pSearchValue, p_Text.data() + pStart - 1, pEnd - pStart + 1);
  // Shifts a hit within the range back to the whole text: hit 2 in a range starting at 4 is
  // position 5.
  return hit == 0 ? 0 : hit + pStart - 1;
}

int Corvex::FindChar(std::string_view pSearchValue, int pStart, int pEnd) {
  return FindChar(pSearchValue, pStart, pEnd, UsedBytes());
}

int Corvex::FindChar(std::string_view pSearchValue, int pStart, int pEnd, std::string_view p_Text) {
  // Only the first byte of the search text is used; anything after it is ignored.
  if (pSearchValue.empty()) return 0;
  return FindByteIn(p_Text, pSearchValue[0], pStart, pEnd);
}

int Corvex::FindByte(std::uint8_t pSearchValue, int pStart, int pEnd) {
  return FindByteIn(UsedBytes(), static_cast<char>(pSearchValue), pStart, pEnd);
}

int Corvex::FindByte(std::uint8_t pSearchValue, int pStart, int pEnd, std::string_view p_Text) {
  return FindByteIn(p_Text, static_cast<char>(pSearchValue), pStart, pEnd);
}

int Corvex::CountByte(std::uint8_t pSearchValue, int pStart, int pEnd) {
  ClampRange(pStart, pEnd, _DataEnd);
  if (_DataEnd == 0 || pStart > pEnd) return 0;
  return CountByteIn(UsedBytes().substr(pStart - 1, pEnd - pStart + 1),
                     static_cast<char>(pSearchValue));
}

// Answers the 1-based start of a match lying wholly within pStart..pEnd, or 0. A positive pStep
// tries every pStep-th start from pStart, a negative one goes backwards from the last possible
// start, and 0 tests pStart alone.
int Corvex::Instring(std::string_view pSearchValue, int pStep, int pStart, int pEnd, int pNoCase,
                     int pWholeWord) {
  const int length = _DataEnd;
  if (pEnd == 0 || pEnd > length) pEnd = length;
  if (pStart < 1) pStart = 1;
  const int n = Size(pSearchValue);
  // A negative end empties the range.
  if (length == 0 || n == 0 || pEnd < 0 || n > pEnd - pStart + 1) return 0;
  std::string upper;
  if (pNoCase != 0) {
    // The search text is upper-cased once and kept in upper, which must outlive the view set here.
    // Without letters case makes no difference, so the flag is dropped and the exact searches can
    // be used.
    if (HasLetters(pSearchValue)) {
      upper = runtime::Upper(pSearchValue);
      pSearchValue = upper;
    } else {
      pNoCase = 0;
    }
  }
  if (pStep == 1 && pNoCase == 0 && pWholeWord == 0) {
    return n == 1 ? FindChar(pSearchValue, pStart, pEnd) : FindChars(pSearchValue, pStart, pEnd);
  }
  const std::string_view value = UsedBytes();
  // Positions are 1-based, and the caller must ensure that n bytes from p lie inside the value.
  // While pNoCase is still set, pSearchValue is already in upper case.
  auto matchesAt = [&](long long p) {
    const char* at = Value.Address + p - 1;
    return pNoCase != 0 ? EqualsUpper(std::string_view(at, pSearchValue.size()), pSearchValue)
                        : std::memcmp(at, pSearchValue.data(), static_cast<size_t>(n)) == 0;
  };
  // With a range of 1..10 and 3 bytes, the last start is 8. The earlier length check keeps this at
  // or after pStart.
  if (pStep < 0) pEnd -= n - 1;  // from here on the last possible start
  // Runs again only when a match fails the whole-word test; otherwise the first find is the
  // answer.
  for (;;) {
    long long found = 0;
    if (pStep > 0) {
      // Needed again on each turn, because a rejected match moves pStart forward.
      if (pEnd - pStart + 1 < n) return 0;
      if (pStep == 1 && pNoCase == 0) {
        found = FindChars(pSearchValue, pStart, pEnd);
      } else if (pStep == 1) {
        size_t hit = FindUpper(value.substr(pStart - 1, pEnd - pStart + 1), pSearchValue);
        // The hit is 0-based within the slice, so adding pStart gives the 1-based position: hit 0
        // from start 5 is 5.
        found = hit == std::string_view::npos ? 0 : static_cast<long long>(hit) + pStart;
      } else {
        // Start 2 with step 3 tries 2, 5, 8 and so on. The wide counter keeps a large step from
        // overflowing.
        for (long long p = pStart; p <= pEnd - n + 1; p += pStep) {
          if (matchesAt(p)) {
            found = p;
            break;
          }
        }
      }
    } else if (pStep < 0) {
      for (long long t = pEnd; t >= pStart; t += pStep) {
        if (matchesAt(t)) {
          found = t;
          break;
        }
      }
    } else if (pStart <= pEnd - n + 1 && matchesAt(pStart)) {
      found = pStart;
    }
    if (found == 0) return 0;
    const int x = static_cast<int>(found);
    if (pWholeWord == 0) return x;
    // In 0-based terms x - 2 is the byte before the match and x + n - 1 the one after. For "cat"
    // in "cats cat", position 1 fails on the "s" and position 6 passes, with a blank before it and
    // the value's end after it. Neighbours count even when they lie outside pStart..pEnd.
    bool boundBefore = x == 1 || !IsWordByte(value[x - 2]);
    bool boundAfter = x + n > length || !IsWordByte(value[x + n - 1]);
    if (boundBefore && boundAfter) return x;
    if (pStep == 0) return 0;
    // Continuing from the rejected match by pStep stays on the same series of starts and, with a
    // step of 1 or -1, also tries overlapping matches.
    long long next = static_cast<long long>(x) + pStep;
    if (next < 1 || next > length) return 0;
    if (pStep > 0) {
      pStart = static_cast<int>(next);
    } else {
      pEnd = static_cast<int>(next);
    }
  }
}

int Corvex::FindLast(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase) {
  return Instring(pSearchValue, -1, pStart, pEnd, pNoCase, 0);
}

// A non-zero pCase asks for an exact comparison, the reverse of pNoCase elsewhere. With pClip the
// length comes from ClipLen, and a text of length 0 matches any value, even an empty one.
bool Corvex::StartsWith(std::string_view pStr, int pCase, int pClip) {
  int n = pClip != 0 ? ClipLen(pStr) : Size(pStr);
  if (n == 0) return true;
  if (n > _DataEnd) return false;
  std::string_view head = UsedBytes().substr(0, n);
  return pCase != 0 ? head == pStr.substr(0, n) : EqualIgnoringCase(head, pStr.substr(0, n));
}

bool Corvex::EndsWith(std::string_view pStr, int pCase, int pClip) {
  int n = pClip != 0 ? ClipLen(pStr) : Size(pStr);
  if (n == 0) return true;
  if (n > _DataEnd) return false;
  // For a value of 8 bytes and a text of 3, the tail starts at offset 5.
  std::string_view tail = UsedBytes().substr(_DataEnd - n);
  return pCase != 0 ? tail == pStr.substr(0, n) : EqualIgnoringCase(tail, pStr.substr(0, n));
}

bool Corvex::ContainsA(std::string_view pAlphabet, std::string_view pTestString, int pClip) {
  if (pClip != 0) pAlphabet = pAlphabet.substr(0, ClipLen(pAlphabet));
  // An empty test text selects the value itself, so a caller's empty text cannot be tested on its
  // own.
  std::string_view text = pTestString.empty() ? UsedBytes() : pTestString;
  if (text.empty()) return false;
  for (char c : pAlphabet) {
    if (std::memchr(text.data(), c, text.size()) != nullptr) return true;
  }
  return false;
}

bool Corvex::ContainsChar(std::string_view pChar) { return ContainsChar(pChar, UsedBytes()); }

// Looks for the first byte of pChar only. Unlike ContainsA, an empty pTestString is not swapped
// for the value and gives false.
bool Corvex::ContainsChar(std::string_view pChar, std::string_view pTestString) {
  return !pChar.empty() && FindByteIn(pTestString, pChar[0], 1, 0) != 0;
}

bool Corvex::ContainsByte(std::uint8_t pByte) { return ContainsByte(pByte, UsedBytes()); }

bool Corvex::ContainsByte(std::uint8_t pByte, std::string_view pTestString) {
  return FindByteIn(pTestString, static_cast<char>(pByte), 1, 0) != 0;
}

// Answers the 1-based position of the terminator, so "ab", a zero and "x" give 3 for a maximum of
// 4. Without a terminator, or for another encoding, it is pMaxLength, which a terminator in the
// last byte gives as well. A null address gives 0.
int Corvex::FindEndOfString(int pEncoding, const void* pStringAddress, int pMaxLength) {
  if (pStringAddress == nullptr) return 0;
  const char* bytes = static_cast<const char*>(pStringAddress);
  if (pEncoding == kAnsi || pEncoding == kUtf8) {
    const void* zero =
        pMaxLength > 0 ? std::memchr(bytes, 0, static_cast<size_t>(pMaxLength)) : nullptr;
    return zero == nullptr ? pMaxLength
                           : static_cast<int>(static_cast<const char*>(zero) - bytes) + 1;
  }
  if (pEncoding == kUtf16) {
    // A zero 16-bit unit ends the text; a zero pair straddling two units does not.
    for (int i = 0; i + 1 < pMaxLength; i += 2) {
      if (bytes[i] == 0 && bytes[i + 1] == 0) return i + 1;
    }
  }
  return pMaxLength;
}

// Finds the nearer of the two cases of a letter with two plain searches.
const char* Corvex::_memichr(const void* pAddr, char pChar, int pLen) {
  if (pAddr == nullptr || pLen < 1) return nullptr;
  const char* start = static_cast<const char*>(pAddr);
  const char* hit = static_cast<const char*>(std::memchr(start, pChar, static_cast<size_t>(pLen)));
  if (!runtime::IsAlpha(pChar) || hit == start) return hit;
  char other = runtime::Upper(pChar) == pChar ? runtime::Lower(pChar) : runtime::Upper(pChar);
  size_t before = hit == nullptr ? static_cast<size_t>(pLen) : static_cast<size_t>(hit - start);
  // Only the bytes before the first hit are searched, so anything found here is nearer. Looking
  // for "a" in "xAba", the first search hits offset 3 and this one finds "A" at offset 1.
  const char* otherHit = static_cast<const char*>(std::memchr(start, other, before));
  return otherHit != nullptr ? otherHit : hit;
}

// pMaxStartAddr is the last address where a match may begin, not the end of the text, so the bytes
// for a full match from there must be readable.
const char* Corvex::_memchrs(std::string_view pSearchValue, const char* pAddr,
                             const char* pMaxStartAddr) {
  if (pSearchValue.empty() || pAddr == nullptr || pMaxStartAddr < pAddr) return nullptr;
  // With 4 bytes between the addresses and a 3-byte text the span is 7, allowing starts at offsets
  // 0 to 4.
  size_t span = static_cast<size_t>(pMaxStartAddr - pAddr) + pSearchValue.size();
  return static_cast<const char*>(memmem(pAddr, span, pSearchValue.data(), pSearchValue.size()));
}

const char* Corvex::_memichrs(std::string_view pSearchValue, const char* pAddr,
                              const char* pMaxStartAddr) {
  if (pSearchValue.empty() || pAddr == nullptr || pMaxStartAddr < pAddr) return nullptr;
  std::string_view rest = pSearchValue.substr(1);
  // After a failed comparison the search resumes one byte on, so overlapping candidates are tried:
  // "aab" in "aaab" fails at offset 0 and matches at 1.
  for (const char* at = pAddr; at <= pMaxStartAddr; ++at) {
    at = _memichr(at, pSearchValue[0], static_cast<int>(pMaxStartAddr - at) + 1);
    if (at == nullptr) return nullptr;
    // The comparison may read past pMaxStartAddr, by up to the length of the text less one.
    if (EqualIgnoringCase(std::string_view(at + 1, rest.size()), rest)) return at;
  }
  return nullptr;
}
