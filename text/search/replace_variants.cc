// Replacing one occurrence, a slice, single bytes, character sets and delimited sections.
#include <cstring>
#include <string>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

constexpr std::string_view kMapMessage = "Character Map parameter must be a string of size 256.";

}  // namespace

// Finds the match by a backward search and hands its inclusive bounds to ReplaceSlice, which copes
// with a new text of another length. The answer is 1 if a match was found, otherwise 0.
int Corvex::ReplaceLast(std::string_view pOldValue, std::string_view pNewValue, int pStart,
                        int pEnd, int pNoCase) {
  int at = FindLast(pOldValue, pStart, pEnd, pNoCase);
  if (at == 0) return 0;
  ReplaceSlice(at, at + Size(pOldValue) - 1, pNewValue);
  return 1;
}

int Corvex::ReplaceNth(std::string_view pOldValue, std::string_view pNewValue, int pOccurrence,
                       int pStart, int pEnd, int pNoCase) {
  int at = FindNth(pOldValue, pOccurrence, pStart, pEnd, pNoCase);
  if (at == 0) return 0;
  ReplaceSlice(at, at + Size(pOldValue) - 1, pNewValue);
  return 1;
}

// Replaces the inclusive 1-based slice pStart..pEnd. A slice reaching the end of the value is
// handled by setting the length; one in the middle is first widened or narrowed to the new size
// and then overwritten.
void Corvex::ReplaceSlice(int pStart, int pEnd, std::string_view newValue) {
  const int n = Size(newValue);
  if (pStart < 1 || !FitsFrom(pStart, n)) return;
  if (pEnd == 0) {
    // An end of 0 means overwriting as many bytes as the new text has: 4 bytes at 3 cover 3..6.
    // With an empty text it selects the single byte at pStart, which is then removed.
    pEnd = n > 0 ? pStart + n - 1 : pStart;
  } else if (pEnd < pStart) {
    return;
  }
  // newValue may view this value's own bytes, so after any resizing the text is read through this
  // object and not through newValue.
  StableText text(*this, newValue);
  if (pEnd >= _DataEnd) {
    SetLength(pStart + n - 1);
    // The copy is made only if the requested length was reached, so a failed growth cannot lead to
    // a write past the buffer. Replacing 5..6 of "abcdef" by "XYZ" sets the length to 7 and gives
    // "abcdXYZ".
    if (n > 0 && _DataEnd == pStart + n - 1) {
      std::memcpy(Value.Address + pStart - 1, text.view().data(), static_cast<size_t>(n));
    }
    return;
  }
  const int slice = pEnd - pStart + 1;
  if (n == 0) {
    RemoveFromPosition(pStart, slice);
    return;
  }
  if (n > slice) {
    // Blanks make up the difference. For slice 2..3 of "abcdef" and "WXYZ", two blanks go in at 2,
    // and the copy then covers them and the old "bc", giving "aWXYZdef".
    Insert(pStart, std::string(static_cast<size_t>(n - slice), ' '));
    if (_DataEnd < pStart + n - 1) return;  // the growth failed and was reported
  } else if (n < slice) {
    RemoveFromPosition(pStart, slice - n);
  }
  std::memcpy(Value.Address + pStart - 1, text.view().data(), static_cast<size_t>(n));
}

void Corvex::ReplaceSlice(int pStart, int pEnd, const Corvex& newValue) {
  ReplaceSlice(pStart, pEnd, newValue.UsedBytes());
}

int Corvex::ReplaceByte(std::uint8_t pOld, std::uint8_t pNew) {
  // Equal bytes would otherwise be counted as replacements although nothing changes.
  if (_DataEnd == 0 || pOld == pNew) return 0;
  int count = 0;
  char* end = Value.Address + _DataEnd;
  // memchr jumps from hit to hit. After a hit on the last byte the remaining length is 0, which
  // yields null and ends the loop.
  for (char* at = Value.Address;
       (at = static_cast<char*>(std::memchr(at, pOld, static_cast<size_t>(end - at)))) != nullptr;
       ++at) {
    *at = static_cast<char>(pNew);
    ++count;
  }
  return count;
}

// Pairs the two texts by index and answers the number of byte changes, or -1 if their lengths
// differ.
int Corvex::ReplaceSingleChars(std::string_view pOldChars, std::string_view pNewChars,
                               int pOnceOnly) {
  if (pOldChars.size() != pNewChars.size()) {
    ErrorTrap("ReplaceSingleChars", "Called with Mismatching String Lengths", 0);
    return -1;
  }
  if (_DataEnd == 0 || pOldChars == pNewChars) return 0;
  int count = 0;
  // Pairs are applied one after another, so a later pair also sees the results of earlier ones:
  // "ab" to "bc" turns the value "ab" into "bb" and then "cc", counting 3. A single pair cannot
  // chain, so it takes this path in either mode.
  if (pOnceOnly == 0 || pOldChars.size() <= 1) {
    for (size_t i = 0; i < pOldChars.size(); ++i) {
      count += ReplaceByte(static_cast<std::uint8_t>(pOldChars[i]),
                           static_cast<std::uint8_t>(pNewChars[i]));
    }
    return count;
  }
  for (char& byte : std::span<char>(Value.Address, static_cast<size_t>(_DataEnd))) {
    // Each byte is looked up once and its result is not mapped again: "ab" to "bc" turns "ab" into
    // "bc" and counts 2. If a character is listed twice, its first entry decides.
    size_t at = pOldChars.find(byte);
    if (at == std::string_view::npos || pNewChars[at] == byte) continue;
    byte = pNewChars[at];
    ++count;
  }
  return count;
}

int Corvex::_ReplaceMatchingChars(std::string& pCharMap, std::uint8_t pReplacement) {
  if (pCharMap.size() != 256) {
    ErrorTrap("_replaceMatchingChars", kMapMessage, 1);
    return 0;
  }
  // Bytes that already equal the replacement must not be counted. This clears the entry in the
  // caller's own map, and it stays cleared after the call.
  pCharMap[pReplacement] = 0;
  int count = 0;
  for (char& byte : std::span<char>(Value.Address, static_cast<size_t>(_DataEnd))) {
    if (pCharMap[static_cast<std::uint8_t>(byte)] != 0) {
      byte = static_cast<char>(pReplacement);
      ++count;
    }
  }
  return count;
}

namespace {

// The delimiters and texts of a sectioned replacement, copied so that edits of the value cannot
// change them, with the no-case flag dropped when none of them has letters.
struct Sections {
  std::string left, right, oldText, newText;
  int noCase;

  Sections(std::string_view l, std::string_view r, std::string_view o, std::string_view n,
           int pNoCase)
      : left(l), right(r.empty() ? l : r), oldText(o), newText(n), noCase(pNoCase) {
    // newText is left out of the test because it is inserted but not searched for.
    if (!HasLetters(left) && !HasLetters(right) && !HasLetters(oldText)) noCase = 0;
  }
};

// Turns a total limit into the limit for one Replace call, where 0 means all. Callers must stop
// once the limit is reached, since a remainder of 0 would lift it.
int Remaining(int count, int done) { return count > 0 ? count - done : 0; }

}  // namespace

// Walks the delimited sections from left to right. In each it replaces the whole contents
// (pReplaceAll), inserts the new text at the front (empty old value), or replaces the occurrences
// inside. The delimiters themselves stay.
int Corvex::ReplaceBetween(std::string_view pLeft, std::string_view pRight,
                           std::string_view pOldValue, std::string_view pNewValue, int pCount,
                           int pStart, int pEnd, int pNoCase, int pReplaceAll) {
  if (pEnd == 0 || pEnd > _DataEnd) pEnd = _DataEnd;
  if (pStart < 1) pStart = 1;
  if (pEnd < pStart) return 0;
  if ((pOldValue.empty() && pNewValue.empty()) || pOldValue == pNewValue || pLeft.empty()) return 0;
  Sections s(pLeft, pRight, pOldValue, pNewValue, pNoCase);
  // Edits happen before the end of the range, so its distance from the end of the value stays
  // valid while positions shift.
  const int tail = _DataEnd - pEnd;
  int count = 0;
  while (pStart < pEnd) {
    int left = Instring(s.left, 1, pStart, pEnd, s.noCase);
    if (left == 0) break;
    int section = left + Size(s.left);
    int right = section > pEnd ? 0 : Instring(s.right, 1, section, pEnd, s.noCase);
    if (right == 0) break;
    // Recorded before the edit, to find the right delimiter again afterwards. Replacing "x" by
    // "yy" in "a[x]b[x]": the first "]" is at 4 of 8, so the distance is 4; at length 9 the next
    // search starts at 9 - 4 + 1 = 6, on "b".
    const int rightTail = _DataEnd - right;
    if (right == section) {
      // With nothing between the delimiters a non-empty old value cannot match, so the section is
      // left alone unless the whole contents are to be replaced.
      if (pReplaceAll != 0 || s.oldText.empty()) {
        Insert(section, s.newText);
        ++count;
      }
    } else if (pReplaceAll != 0) {
      ReplaceSlice(section, right - 1, s.newText);
      ++count;
    } else if (s.oldText.empty()) {
      Insert(section, s.newText);
      ++count;
    } else {
      count +=
          Replace(s.oldText, s.newText, Remaining(pCount, count), section, right - 1, s.noCase);
    }
    if (pCount > 0 && count >= pCount) break;
    pStart = _DataEnd - rightTail + Size(s.right);
    pEnd = _DataEnd - tail;
  }
  return count;
}

// Replaces in the gaps around the sections and leaves delimiters and contents as they are.
int Corvex::ReplaceExceptBetween(std::string_view pLeft, std::string_view pRight,
                                 std::string_view pOldValue, std::string_view pNewValue, int pCount,
                                 int pStart, int pEnd, int pNoCase) {
  if (pEnd == 0 || pEnd > _DataEnd) pEnd = _DataEnd;
  if (pStart < 1) pStart = 1;
  if (pEnd < pStart || pOldValue.empty() || pOldValue == pNewValue || pLeft.empty()) return 0;
  Sections s(pLeft, pRight, pOldValue, pNewValue, pNoCase);
  const int tail = _DataEnd - pEnd;
  int count = 0;
  while (pStart <= pEnd) {
    int left = Instring(s.left, 1, pStart, pEnd, s.noCase);
    int after = left + Size(s.left);
    int right = left == 0 || after > pEnd ? 0 : Instring(s.right, 1, after, pEnd, s.noCase);
    // No complete section remains, so the rest of the range, including a left delimiter without a
    // partner, is treated as outside.
    if (right == 0) {
      count += Replace(s.oldText, s.newText, Remaining(pCount, count), pStart, pEnd, s.noCase);
      break;
    }
    // Replacing before the section moves it: its place is kept as a distance from the end.
    const int rightTail = _DataEnd - right;
    // A section right at pStart has no gap before it. Without this test a section at position 1
    // would pass an end of 0, which Replace takes as the end of the value.
    if (left > pStart) {
      count += Replace(s.oldText, s.newText, Remaining(pCount, count), pStart, left - 1, s.noCase);
      if (pCount > 0 && count >= pCount) break;
    }
    pStart = _DataEnd - rightTail + Size(s.right);
    pEnd = _DataEnd - tail;
  }
  return count;
}
