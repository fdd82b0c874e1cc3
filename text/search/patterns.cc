// Plain and regular-expression matches in a range of the value, and matching brackets.
#include <cstring>

#include "platform/runtime/regex.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

// Any mode other than these two counts as no match: Match answers 0 and FindMatchPosition sets
// both positions to 0.
constexpr int kPlain = 0;
constexpr int kRegular = 2;

}  // namespace

int Corvex::Match(std::string_view pRegex, int pStart, int pEnd, int pMode, int pNoCase) {
  ClampRange(pStart, pEnd, _DataEnd);
  if (pStart > pEnd) return 0;
  if (pMode == kPlain) {
    return pNoCase == 0 ? FindChars(pRegex, pStart, pEnd)
                        : Instring(pRegex, 1, pStart, pEnd, pNoCase, 0);
  }
  if (pMode != kRegular) return 0;
  // The engine sees just the slice, so its answer counts from the slice's first byte and is
  // shifted back afterwards: a hit at 3 in a range starting at 5 gives 3 + 5 - 1 = 7.
  int at = runtime::StrPos(UsedBytes().substr(pStart - 1, pEnd - pStart + 1), pRegex,
                           (pNoCase & 0xFF) != 0);
  return at == 0 ? 0 : at + pStart - 1;
}

// pStart and pEnd carry the range in and the inclusive 1-based match out. Both become 0 when
// nothing is found.
void Corvex::FindMatchPosition(std::string_view pRegex, int& pStart, int& pEnd, int pMode,
                               int pNoCase) {
  ClampRange(pStart, pEnd, _DataEnd);
  if (pStart > pEnd || (pMode != kPlain && pMode != kRegular)) {
    pStart = pEnd = 0;
    return;
  }
  if (pMode == kPlain) {
    pStart = pNoCase == 0 ? FindChars(pRegex, pStart, pEnd)
                          : Instring(pRegex, 1, pStart, pEnd, pNoCase, 0);
    // pStart already holds the match here, so a 3-byte text found at 5 ends at 7.
    pEnd = pStart != 0 ? pStart + Size(pRegex) - 1 : 0;
    return;
  }
  // The engine reports the whole match, so its end costs nothing beyond the one search.
  runtime::Regex regex(pRegex, (pNoCase & 0xFF) != 0);
  runtime::RegexMatch found = regex.Find(UsedBytes().substr(pStart - 1, pEnd - pStart + 1));
  if (found.start == 0) {
    pStart = pEnd = 0;
    return;
  }
  // Taken before pStart is overwritten, because both ends need the same shift.
  int offset = pStart - 1;
  pStart = found.start + offset;
  pEnd = found.end + offset;
}

std::string Corvex::FindMatch(std::string_view pRegex, int& pStart, int& pEnd, int pMode,
                              int pNoCase) {
  FindMatchPosition(pRegex, pStart, pEnd, pMode, pNoCase);
  if (pStart <= 0 || pStart > pEnd) return {};
  return std::string(UsedBytes().substr(pStart - 1, pEnd - pStart + 1));
}

// Answers the position of the right bracket that balances the first left one at or after pStart,
// or 0. In "a(b(c)d)" the depth goes 1, 2, 1, 0 and the answer is 8.
int Corvex::MatchBrackets(std::string_view pLeftBracket, std::string_view pRightBracket,
                          int pStart) {
  const std::string_view value = UsedBytes();
  // The scan reads bracket[0] and advances by the bracket's size, so neither text may be empty.
  if (pLeftBracket.empty() || pRightBracket.empty() ||
      value.size() < pLeftBracket.size() + pRightBracket.size()) {
    return 0;
  }
  if (pStart < 1) pStart = 1;
  auto at = [&](size_t x, std::string_view bracket) {
    return value[x] == bracket[0] && value.compare(x, bracket.size(), bracket) == 0 &&
           x + bracket.size() <= value.size();
  };
  int depth = 0;
  for (size_t x = static_cast<size_t>(pStart) - 1; x < value.size();) {
    // The left bracket is tested first, so if both texts are equal each occurrence opens a level
    // and the answer is 0. A right bracket met at depth 0 is skipped as ordinary text.
    if (at(x, pLeftBracket)) {
      ++depth;
      x += pLeftBracket.size();
    } else if (depth > 0 && at(x, pRightBracket)) {
      if (--depth == 0) return static_cast<int>(x) + 1;
      x += pRightBracket.size();
    } else {
      ++x;
    }
  }
  return 0;
}
