// Cutting the value before, after or between delimiters.
#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

// Selects the search in FindDelimiter; the occurrence number counts for kNth alone, and the other
// callers pass 0.
enum class Which { kFirst, kLast, kNth };

// The position of the delimiter: the first, the last or the n-th occurrence in the range.
int FindDelimiter(Corvex& s, Which which, std::string_view search, int occurrence, int start,
                  int end, int noCase) {
  switch (which) {
    case Which::kFirst:
      if (search.empty()) return 0;
      // Case matters only for letters, so a delimiter such as ";" takes the exact search below
      // even when noCase is set.
      if (noCase != 0 && HasLetters(search)) return s.Instring(search, 1, start, end, noCase, 0);
      return search.size() == 1 ? s.FindChar(search, start, end) : s.FindChars(search, start, end);
    case Which::kLast:
      return search.empty() ? 0 : s.Instring(search, -1, start, end, noCase, 0);
    case Which::kNth:
      return s.FindNth(search, occurrence, start, end, noCase);
  }
  return 0;
}

// x is the 1-based position of the delimiter. The text runs from the start of the value, not of
// the searched range: in "a,b,c" searched from 3, the comma is found at 4 and the result is "a,b".
// Both 0 (not found) and 1 (nothing in front) give "".
std::string BeforeAt(Corvex& s, int x) {
  return x > 1 ? std::string(s.UsedBytes().substr(0, x - 1)) : std::string();
}

std::string AfterAt(Corvex& s, int x, std::string_view search) {
  // The first position after the delimiter, summed in 64 bits so that it cannot overflow. In
  // "ab=cd" the "=" at 3 gives 4, hence "cd"; a delimiter that ends the value gives a position
  // past _DataEnd and so "". The result runs to the end of the value, whatever end the search had.
  long long from = static_cast<long long>(x) + Size(search);
  if (x == 0 || from > s._DataEnd) return {};
  return std::string(s.UsedBytes().substr(from - 1));
}

// Answers 2 when the delimiter was not found, leaving the value alone unless clearIfNotFound is
// set, and 0 when the value was cut.
int SetBeforeAt(Corvex& s, int x, int clearIfNotFound) {
  if (x == 0) {
    if (clearIfNotFound != 0) s.Free();
    return 2;
  }
  if (x > 1) {
    // The text to keep already stands at the front, so shortening the value is enough.
    s.SetLength(x - 1);
  } else {
    // The delimiter opens the value, so nothing precedes it: the value is emptied, yet the answer
    // is 0 because it was found.
    s.Free();
  }
  return 0;
}

int SetAfterAt(Corvex& s, int x, std::string_view search, int clearIfNotFound) {
  if (x == 0) {
    if (clearIfNotFound != 0) s.Free();
    return 2;
  }
  // The last position the delimiter covers, which is also the number of characters to drop from
  // the front: 3 for "=" in "ab=cd", leaving "cd".
  long long cut = static_cast<long long>(x) + Size(search) - 1;
  if (cut >= s._DataEnd) {
    s.Free();
  } else {
    s.RemoveFromPosition(1, static_cast<int>(cut));
  }
  return 0;
}

}  // namespace

// A result of "" does not tell a missing delimiter from one at position 1; SetBefore does, by its
// answer.
std::string Corvex::Before(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase) {
  return BeforeAt(*this,
                  FindDelimiter(*this, Which::kFirst, pSearchValue, 0, pStart, pEnd, pNoCase));
}

std::string Corvex::BeforeLast(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase) {
  return BeforeAt(*this,
                  FindDelimiter(*this, Which::kLast, pSearchValue, 0, pStart, pEnd, pNoCase));
}

std::string Corvex::BeforeNth(std::string_view pSearchValue, int pOccurrence, int pStart, int pEnd,
                              int pNoCase) {
  return BeforeAt(
      *this, FindDelimiter(*this, Which::kNth, pSearchValue, pOccurrence, pStart, pEnd, pNoCase));
}

std::string Corvex::After(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase) {
  return AfterAt(*this, FindDelimiter(*this, Which::kFirst, pSearchValue, 0, pStart, pEnd, pNoCase),
                 pSearchValue);
}

std::string Corvex::AfterLast(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase) {
  return AfterAt(*this, FindDelimiter(*this, Which::kLast, pSearchValue, 0, pStart, pEnd, pNoCase),
                 pSearchValue);
}

std::string Corvex::AfterNth(std::string_view pSearchValue, int pOccurrence, int pStart, int pEnd,
                             int pNoCase) {
  return AfterAt(
      *this, FindDelimiter(*this, Which::kNth, pSearchValue, pOccurrence, pStart, pEnd, pNoCase),
      pSearchValue);
}

int Corvex::SetBefore(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase,
                      int pClearIfNotFound) {
  return SetBeforeAt(*this,
                     FindDelimiter(*this, Which::kFirst, pSearchValue, 0, pStart, pEnd, pNoCase),
                     pClearIfNotFound);
}

int Corvex::SetBeforeLast(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase,
                          int pClearIfNotFound) {
  return SetBeforeAt(*this,
                     FindDelimiter(*this, Which::kLast, pSearchValue, 0, pStart, pEnd, pNoCase),
                     pClearIfNotFound);
}

int Corvex::SetBeforeNth(std::string_view pSearchValue, int pOccurrence, int pStart, int pEnd,
                         int pNoCase, int pClearIfNotFound) {
  return SetBeforeAt(
      *this, FindDelimiter(*this, Which::kNth, pSearchValue, pOccurrence, pStart, pEnd, pNoCase),
      pClearIfNotFound);
}

int Corvex::SetAfter(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase,
                     int pClearIfNotFound) {
  return SetAfterAt(*this,
                    FindDelimiter(*this, Which::kFirst, pSearchValue, 0, pStart, pEnd, pNoCase),
                    pSearchValue, pClearIfNotFound);
}

int Corvex::SetAfterLast(std::string_view pSearchValue, int pStart, int pEnd, int pNoCase,
                         int pClearIfNotFound) {
  return SetAfterAt(*this,
                    FindDelimiter(*this, Which::kLast, pSearchValue, 0, pStart, pEnd, pNoCase),
                    pSearchValue, pClearIfNotFound);
}

int Corvex::SetAfterNth(std::string_view pSearchValue, int pOccurrence, int pStart, int pEnd,
                        int pNoCase, int pClearIfNotFound) {
  return SetAfterAt(
      *this, FindDelimiter(*this, Which::kNth, pSearchValue, pOccurrence, pStart, pEnd, pNoCase),
      pSearchValue, pClearIfNotFound);
}

// pStart and pEnd bring in the range to search and carry out the 1-based, inclusive range found;
// pStart 0 means not found. In "a[bc]d" with "[" and "]" the answer is 2 to 5, or 3 to 4 when
// pExclusive is 1. An empty pLeft starts at the range's start, an empty pRight ends at its end.
void Corvex::FindBetweenPosition(std::string_view pLeft, std::string_view pRight, int& pStart,
                                 int& pEnd, int pNoCase, int pExclusive) {
  if (_DataEnd == 0) {
    pStart = 0;
    return;
  }
  ClampRange(pStart, pEnd, _DataEnd);
  if (pNoCase != 0 && !HasLetters(pLeft) && !HasLetters(pRight)) pNoCase = 0;
  // Kept apart because pEnd is overwritten with the position of the right delimiter.
  const int rangeEnd = pEnd;
  if (!pLeft.empty()) {
    pStart = FindDelimiter(*this, Which::kFirst, pLeft, 0, pStart, rangeEnd, pNoCase);
    if (pStart == 0) return;
  }
  if (!pRight.empty()) {
    // The search for the right delimiter begins behind the left one, so the two may be equal: in
    // "|x|" the left is at 1 and the right is sought from 2. A left delimiter that closes the
    // range leaves no room, which counts as not found.
    long long from = static_cast<long long>(pStart) + Size(pLeft);
    pEnd = from > rangeEnd ? 0
                           : FindDelimiter(*this, Which::kFirst, pRight, 0, static_cast<int>(from),
                                           rangeEnd, pNoCase);
    if (pEnd == 0) {
      pStart = 0;
      return;
    }
  }
  // Adjacent delimiters cross the positions: "[]" gives start 2 and end 1. Callers read a start
  // above the end as found but empty, distinct from pStart 0.
  if (pExclusive == 1) {
    pStart += Size(pLeft);
    if (!pRight.empty()) pEnd -= 1;
  } else if (!pRight.empty()) {
    pEnd += Size(pRight) - 1;
  }
}

// The caller's pStart and pEnd are updated, so after a "" result pStart tells whether the
// delimiters were missing (0) or had nothing between them.
std::string Corvex::FindBetween(std::string_view pLeft, std::string_view pRight, int& pStart,
                                int& pEnd, int pNoCase, int pExclusive) {
  FindBetweenPosition(pLeft, pRight, pStart, pEnd, pNoCase, pExclusive);
  if (pStart <= 0 || pStart > pEnd) return {};
  return std::string(UsedBytes().substr(pStart - 1, pEnd - pStart + 1));
}

// The positions are copies here, so the caller's own range stays as it was.
std::string Corvex::Between(std::string_view pLeft, std::string_view pRight, int pStart, int pEnd,
                            int pNoCase, int pExclusive) {
  return FindBetween(pLeft, pRight, pStart, pEnd, pNoCase, pExclusive);
}

int Corvex::SetBetween(std::string_view pLeft, std::string_view pRight, int pStart, int pEnd,
                       int pNoCase, int pExclusive, int pClearIfNotFound) {
  FindBetweenPosition(pLeft, pRight, pStart, pEnd, pNoCase, pExclusive);
  if (pStart == 0) {
    if (pClearIfNotFound != 0) Free();
    return 2;
  }
  // Found with nothing between the delimiters: the value becomes empty and the answer is still 0,
  // whatever pClearIfNotFound says.
  if (pStart > pEnd) {
    Free();
  } else {
    Crop(pStart, pEnd);
  }
  return 0;
}
