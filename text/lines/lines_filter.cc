// Keeping or dropping lines by what they hold, and finding the first line that matches.
#include <array>
#include <string>
#include <utility>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/lines/lines_support.h"
#include "text/support/argument_text.h"
#include "text/support/text_range.h"

namespace {

using corvex_detail::EqualsUpper;
using corvex_detail::IsBlank;
using corvex_detail::TextOf;

// Drops every line `drop` picks, keeping the others in order; answers how many went. One pass,
// however many lines go.
template <typename Drop>
int DropLines(CorvexLines& lines, Drop drop) {
  // Picked lines are not deleted in place: the rest are moved into a second queue, so nothing
  // shifts under n while the loop runs, and the cost does not grow with the number dropped.
  CorvexLines kept;
  int dropped = 0;
  for (int n = 1; n <= lines.Records(); ++n) {
    CorvexLine& line = lines.At(n);
    // The predicate has to read the line before it is moved away below.
    if (drop(line)) {
      ++dropped;
    } else {
      corvex_detail::InsertLine(kept, std::move(line));
    }
  }
  lines = std::move(kept);
  return dropped;
}

// `needle` is upper-cased already when noCase is set.
bool Holds(std::string_view text, std::string_view needle, bool noCase) {
  return (noCase ? corvex_detail::FindUpper(text, needle) : corvex_detail::FindIn(text, needle)) !=
         std::string_view::npos;
}

}  // namespace

void Corvex::Filter(std::string_view pInclude, std::string_view pExclude, int pNoCase, int pClip) {
  if (Records() == 0) return;
  std::string include(pClip != 0 ? Clipped(pInclude) : pInclude);
  std::string exclude(pClip != 0 ? Clipped(pExclude) : pExclude);
  // With both texts empty neither test could drop a line, so the pass is skipped.
  if (include.empty() && exclude.empty()) return;
  const bool noCase = pNoCase != 0;
  // The texts are raised once here because Holds expects an upper-cased needle. The lines
  // themselves keep their case.
  if (noCase) {
    include = runtime::Upper(include);
    exclude = runtime::Upper(exclude);
  }
  DropLines(*Lines, [&](const CorvexLine& line) {
    std::string_view text = TextOf(line);
    // An empty text switches its own test off. With include "ab" and exclude "x", "cab" stays, "c"
    // goes for lacking "ab", and "cabx" goes for holding "x".
    if (!include.empty() && (text.size() < include.size() || !Holds(text, include, noCase))) {
      return true;
    }
    return !exclude.empty() && text.size() >= exclude.size() && Holds(text, exclude, noCase);
  });
}

int Corvex::RemoveLines() {
  if (Records() == 0) return 0;
  return DropLines(*Lines, [](const CorvexLine& line) { return IsBlank(TextOf(line)); });
}

int Corvex::RemoveLines(std::string_view pAlphabet) {
  // A blank alphabet adds nothing to the space that is allowed anyway, so the call is the same as
  // removing blank lines.
  if (IsBlank(pAlphabet)) return RemoveLines();
  if (Records() == 0) return 0;
  std::array<bool, 256> allowed{};
  allowed[' '] = true;
  // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
  for (char c : pAlphabet) allowed[static_cast<unsigned char>(c)] = true;
  return DropLines(*Lines, [&](const CorvexLine& line) {
    // One byte outside the alphabet keeps the line. With "-=" the line "- = -" goes and "- a"
    // stays; an empty line has no byte to object and goes too.
    for (char c : TextOf(line)) {
      if (!allowed[static_cast<unsigned char>(c)]) return false;
    }
    return true;
  });
}

int Corvex::InLine(std::string_view pSearchValue, int pStep, int pStart, int pEnd, int pNoCase,
                   int pWholeLine, int pWhere, int pClip) {
  const int last = Records();
  if (last == 0) return 0;
  // An end below 1 or past the queue means the last line, so a forward search that starts past the
  // queue ends at the test below with 0.
  if (pEnd < 1 || pEnd > last) pEnd = last;
  if (pStart < 1) pStart = 1;
  if (pStep == 0) pStep = 1;
  long long first = pStart;
  long long stop = pEnd;
  if (pStep > 0) {
    if (pStart > pEnd) return 0;
  } else {
    // A negative step walks from the higher bound down to the lower one, whichever way round they
    // were given.
    first = std::max(pStart, pEnd);
    stop = std::min(pStart, pEnd);
    // Steps that fall beyond the last line are skipped.
    const long long back = -static_cast<long long>(pStep);
    // The number of skipped steps is rounded up so that the walk stays on its own grid. With 10
    // lines, start 15 and step -2, (5 + 1) / 2 * 2 is 6, so the search begins at 9, just as 15,
    // 13, 11, 9 would.
    if (first > last) first -= (first - last + back - 1) / back * back;
  }
  const bool clip = pClip != 0;
  std::string search(clip ? Clipped(pSearchValue) : pSearchValue);
  bool noCase = pNoCase != 0;
  if (noCase) {
    std::string upper = runtime::Upper(search);
    // When upper and lower case of the search text agree, as for "123", case cannot matter and the
    // plain comparison is used.
    noCase = upper != runtime::Lower(search);
    search = std::move(upper);
  }
  auto matches = [&](std::string_view text) {
    if (clip) text = Clipped(text);
    // An empty search text finds only empty lines; without this it would be found inside any text.
    if (search.empty()) return text.empty();
    if (text.size() < search.size()) return false;
    // At equal lengths only full equality can match, so pWholeLine and pWhere need no look.
    if (text.size() == search.size()) return noCase ? EqualsUpper(text, search) : text == search;
    if (pWholeLine != 0) return false;
    if (pWhere == 1 || pWhere == 2) {
      // 1 compares the start of the line and 2 its end; other values search anywhere. For "ab" in
      // "xxab", 2 compares from offset 4 - 2 = 2.
      size_t at = pWhere == 1 ? 0 : text.size() - search.size();
      std::string_view part = text.substr(at, search.size());
      return noCase ? EqualsUpper(part, search) : part == search;
    }
    return Holds(text, search, noCase);
  };
  // The counter is wider than int so that adding a large step past the bound cannot overflow. With
  // a negative step the answer is the matching line reached first, not the lowest one.
  for (long long n = first; pStep > 0 ? n <= stop : n >= stop; n += pStep) {
    if (matches(TextOf(Lines->At(static_cast<int>(n))))) return static_cast<int>(n);
  }
  return 0;
}
