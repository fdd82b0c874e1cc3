// Splitting the value into lines by size, at pattern matches and between delimiters.
#include <string>

#include "platform/runtime/error_state.h"
#include "platform/runtime/regex.h"
#include "text/corvex.h"
#include "text/lines/lines_support.h"

using corvex_detail::InsertLine;
using corvex_detail::MakeLine;

void Corvex::SplitEvery(int numChars) {
  FreeLines();
  if (_DataEnd == 0 || numChars < 1) return;
  std::string_view value = UsedBytes();
  // The last piece may be shorter, as substr stops at the end: 8 bytes by 3 give pieces of 3, 3
  // and 2.
  for (size_t from = 0; from < value.size(); from += static_cast<size_t>(numChars)) {
    if (!InsertLine(*Lines, MakeLine(value.substr(from, static_cast<size_t>(numChars))))) {
      ErrorTrap("SplitEvery",
                "Add to Lines queue failed: err" + std::to_string(runtime::ErrorCode()), 1);
      // The lines added so far are dropped, so a failed split leaves no partial result.
      FreeLines();
      return;
    }
  }
}

// An empty match where the piece starts is passed over, so every piece moves on.
void Corvex::SplitByMatch(std::string_view pRegex, int pNoCase) {
  FreeLines();
  std::string_view value = UsedBytes();
  runtime::Regex regex(pRegex, (pNoCase & 0xFF) != 0);
  for (size_t from = 0;;) {
    size_t matchStart = 0;
    size_t matchEnd = 0;  // offsets: the first byte of the match and the byte after it
    bool found = false;
    // Each try searches the rest of the value from `search`. Only an empty match right at the
    // piece start is refused, and the next try then begins one byte further on.
    for (size_t search = from; search < value.size() && !found; ++search) {
      runtime::RegexMatch match = regex.Find(value.substr(search));
      if (match.start == 0) break;
      // Match positions count from 1 within the searched rest, and the end is inclusive: with
      // search 4, a match from 1 to 2 covers offsets 4 and 5, so matchEnd is 6.
      matchStart = search + static_cast<size_t>(match.start) - 1;
      matchEnd = search + static_cast<size_t>(match.end);
      found = matchEnd > matchStart || matchStart != from;
    }
    // Without a further match the rest is the last line. An empty value ends here as well and
    // gives one empty line, where Split gives none.
    if (!found) {
      InsertLine(*Lines, MakeLine(value.substr(from)));
      return;
    }
    InsertLine(*Lines, MakeLine(value.substr(from, matchStart - from)));
    from = matchEnd;
    // A match that reaches the end of the value leaves an empty last line after it.
    if (from >= value.size()) {
      InsertLine(*Lines, MakeLine(std::string_view{}));
      return;
    }
  }
}

void Corvex::SplitBetween(std::string_view pLeft, std::string_view pRight, int pNoCase,
                          int pExclusive) {
  FreeLines();
  std::string_view value = UsedBytes();
  for (int from = 1; from <= _DataEnd;) {
    int start = from;
    int end = 0;
    // start goes in as the search position and comes back as the start of the stretch found, or 0
    // when there is none.
    FindBetweenPosition(pLeft, pRight, start, end, pNoCase, pExclusive);
    if (start == 0) return;
    // An end before the start means nothing lies between the delimiters; it still counts as a
    // line, an empty one.
    InsertLine(*Lines, MakeLine(end >= start ? value.substr(static_cast<size_t>(start - 1),
                                                            static_cast<size_t>(end - start + 1))
                                             : std::string_view{}));
    // When the delimiters are excluded, the right one still lies ahead and is stepped over. In
    // "[a][b]" the first stretch is 2 to 2, so the search resumes at 2 + 1 + 1 = 4, the second
    // "[".
    from = end + 1 + (pExclusive != 0 ? static_cast<int>(pRight.size()) : 0);
  }
}
