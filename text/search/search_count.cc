// The n-th occurrence of a text and the number of its occurrences.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

// The range to search, upper-cased (into `copy`) when the search is case-insensitive and the
// search text (upper-cased into `needle`) has letters.
std::string_view SearchedRange(std::string_view range, std::string_view& needle, int noCase,
                               std::string& copy, std::string& upperNeedle) {
  if (noCase == 0 || !HasLetters(needle)) return range;
  upperNeedle = runtime::Upper(needle);
  needle = upperNeedle;
  copy = runtime::Upper(range);
  return copy;
}

// Offset of the last occurrence of `needle` ending at or before `end` (an offset past the
// last byte), or npos.
size_t FindLastBefore(std::string_view hay, std::string_view needle, size_t end) {
  if (end < needle.size()) return std::string_view::npos;
  return hay.substr(0, end).rfind(needle);
}

}  // namespace

int Corvex::FindNth(std::string_view pSearchValue, int pOccurrence, int pStart, int pEnd,
                    int pNoCase) {
  if (pSearchValue.empty() || pOccurrence == 0) return 0;
  ClampRange(pStart, pEnd, _DataEnd);
  if (pStart > pEnd) return 0;
  const long long wanted = std::llabs(static_cast<long long>(pOccurrence));
  // n occurrences that do not overlap need n times the search length (in 64 bits: no wrap).
  if (static_cast<long long>(pSearchValue.size()) * wanted > pEnd - pStart + 1) return 0;
  if (pOccurrence == -1) return FindLast(pSearchValue, pStart, pEnd, pNoCase);
  std::string copy, upperNeedle;
  std::string_view needle = pSearchValue;
  std::string_view range = SearchedRange(UsedBytes().substr(pStart - 1, pEnd - pStart + 1), needle,
                                         pNoCase, copy, upperNeedle);
  long long hits = 0;
  if (pOccurrence > 0) {
    for (size_t at = FindIn(range, needle); at != std::string_view::npos;
         at = FindIn(range, needle, at + needle.size())) {
      if (++hits == wanted) return static_cast<int>(at) + pStart;
    }
    return 0;
  }
  for (size_t at = FindLastBefore(range, needle, range.size()); at != std::string_view::npos;
       at = FindLastBefore(range, needle, at)) {
    if (++hits == wanted) return static_cast<int>(at) + pStart;
  }
  return 0;
}

int Corvex::Count(std::string_view pSearchValue, int pStep, int pStart, int pEnd, int pNoCase,
                  int pSoftClip, int pOverlap) {
  const int n = Size(pSearchValue);
  if (_DataEnd == 0 || n == 0) return 0;
  if (pStart < 1) pStart = 1;
  if (pStep < 1) pStep = 1;
  if (pEnd < 1 || pEnd > _DataEnd) {
    pEnd = _DataEnd;
  } else if (pSoftClip != 0 && n > 1) {
    pEnd = static_cast<int>(std::min<long long>(_DataEnd, static_cast<long long>(pEnd) + n - 1));
  }
  if (n > pEnd - pStart + 1) return 0;
  std::string copy, upperNeedle;
  std::string_view needle = pSearchValue;
  std::string_view range = SearchedRange(UsedBytes().substr(pStart - 1, pEnd - pStart + 1), needle,
                                         pNoCase, copy, upperNeedle);
  size_t skip = static_cast<size_t>(n);
  if (n == 1) {
    skip = 1;
  } else if (pOverlap != 0) {
    size_t again = needle.find(needle[0], 1);
    if (again != std::string_view::npos) skip = again;
  }
  int count = 0;
  if (pStep == 1) {
    for (size_t at = FindIn(range, needle); at != std::string_view::npos;
         at = FindIn(range, needle, at + skip)) {
      ++count;
    }
    return count;
  }
  // Candidates lie at multiples of the step; after a hit the next candidate is the first one
  // at least `skip` further on.
  const size_t step = static_cast<size_t>(pStep);
  for (size_t at = 0; at + needle.size() <= range.size();) {
    if (range.compare(at, needle.size(), needle) == 0) {
      ++count;
      at = (at + skip + step - 1) / step * step;
    } else {
      at += step;
    }
  }
  return count;
}
