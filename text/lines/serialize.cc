// Writing the fields of a record, or every record of a queue, into the value as delimited text.
#include <algorithm>
#include <string>

#include "text/corvex.h"
#include "text/lines/lines_support.h"
#include "text/support/text_range.h"

namespace {

constexpr std::string_view kDefaultBoundary = ",";

// The level-th byte of the text (its last when it is shorter).
std::string_view LevelByte(std::string_view text, int level) {
  // Needs a level of at least 1 and a text that is not empty, or the subtraction wraps;
  // SerializeGroup sees to both. For a two-byte text, level 3 gives min(3, 2) - 1 = 1, the second
  // byte.
  size_t at = std::min(static_cast<size_t>(level), text.size()) - 1;
  return text.substr(at, 1);
}

// The field boundary of a level: that line of the boundary object (its last line when it has
// fewer), else its value; "," when that is empty.
std::string LevelBoundary(const Corvex& boundary, int level) {
  std::string_view text = boundary.UsedBytes();
  if (boundary.Lines && boundary.Lines->Records() > 0) {
    // An empty line in the boundary object also ends up as ",", through the test below.
    text = corvex_detail::TextOf(boundary.Lines->At(std::min(level, boundary.Lines->Records())));
  }
  return std::string(text.empty() ? kDefaultBoundary : text);
}

std::string_view BoundaryText(std::string_view text) {
  return text.empty() ? kDefaultBoundary : text;
}

// A boundary text holds one boundary per level, separated by I: they become the lines.
void SplitLevels(Corvex& boundaries, bool always) {
  // ",I;" gives the lines "," and ";", so level 1 uses "," and deeper levels use ";". Without an
  // I, and with `always` off, the text stays the object's value and LevelBoundary hands it to
  // every level.
  if (always || boundaries.FindChar("I") != 0) boundaries.Split("I");
}

}  // namespace

int Corvex::SerializeGroup(const runtime::Group& pGroup, const Corvex& pBoundary,
                           std::string_view pQuoteStart, std::string_view pQuoteEnd, int pLevel,
                           int pFree, int pOptions) {
  // Levels count from 1, and LevelByte relies on that.
  if (pLevel < 1) pLevel = 1;
  StableText quoteStartText(*this, pQuoteStart);
  StableText quoteEndText(*this, pQuoteEnd);
  std::string_view quoteStart;
  std::string_view quoteEnd;
  // Each level takes its own byte of the quote texts, and the opening byte also closes when no end
  // text is given. Without a quote text, option bit 1 selects double quotes; without either,
  // nothing is quoted.
  if (!pQuoteStart.empty()) {
    quoteStart = LevelByte(quoteStartText.view(), pLevel);
    quoteEnd = pQuoteEnd.empty() ? quoteStart : LevelByte(quoteEndText.view(), pLevel);
  } else if ((pOptions & 1) != 0) {
    quoteStart = quoteEnd = "\"";
  }
  // The boundary is copied out before Free, so clearing this value cannot take it away.
  const std::string boundary = LevelBoundary(pBoundary, pLevel);
  if (pFree == 1) Free();

  auto appendField = [&](std::string_view text) {
    text = Clipped(text);
    // Trailing spaces are already cut here. With option bit 1 a field is quoted regardless;
    // otherwise only if it holds this level's boundary, so with "," the field a,b is quoted and ab
    // is not.
    bool quoted =
        !quoteStart.empty() &&
        ((pOptions & 1) != 0 || corvex_detail::FindIn(text, boundary) != std::string_view::npos);
    if (quoted) Append(quoteStart);
    Append(text);
    if (quoted) Append(quoteEnd);
  };
  int n = 1;
  // The step passes over the members of a nested group, which the recursive call has written: a
  // group at field 2 with 3 members leads on to field 6. The method answers the first number
  // reached that has no field.
  for (; pGroup.HasField(n); n += 1 + pGroup.Members(n)) {
    if (n > 1) Append(boundary);
    for (int element = 1; element <= pGroup.Elements(n); ++element) {
      if (element > 1) Append(boundary);
      if (pGroup.IsGroup(n)) {
        // The whole quote texts go down, not this level's byte, so the next level can pick its
        // own. pFree is 0 because clearing here would lose the fields written so far.
        SerializeGroup(pGroup.Nested(n, element), pBoundary, quoteStartText.view(),
                       quoteEndText.view(), pLevel + 1, 0, pOptions);
      } else {
        appendField(pGroup.Text(n, element));
      }
    }
  }
  return n;
}

int Corvex::SerializeGroup(const runtime::Group& pGroup, std::string_view pBoundary,
                           std::string_view pQuoteStart, std::string_view pQuoteEnd, int pLevel,
                           int pFree, int pOptions) {
  Corvex boundaries(BoundaryText(pBoundary));
  SplitLevels(boundaries, false);
  return SerializeGroup(pGroup, boundaries, pQuoteStart, pQuoteEnd, pLevel, pFree, pOptions);
}

void Corvex::SerializeQueue(runtime::QueueBase& pQueue, std::string_view pRecordBoundary,
                            const Corvex& pFieldBoundary, std::string_view pQuoteStart,
                            std::string_view pQuoteEnd, int pLevel, int pFree, int pOptions) {
  auto kept = pQueue.SaveState();
  // An empty record boundary means a carriage return and line feed.
  const std::string recordBoundary(pRecordBoundary.empty() ? "\r\n" : pRecordBoundary);
  StableText quoteStart(*this, pQuoteStart);
  StableText quoteEnd(*this, pQuoteEnd);
  // Clearing happens once, before the records; each SerializeGroup call below gets 0 so that it
  // adds to the earlier records.
  if (pFree == 1) Free();
  for (int n = 1; n <= pQueue.Records(); ++n) {
    // The boundary goes before every record but the first, so none trails the last one.
    if (n > 1) Append(recordBoundary);
    pQueue.Get(n);
    SerializeGroup(pQueue.BufferGroup(), pFieldBoundary, quoteStart.view(), quoteEnd.view(), pLevel,
                   0, pOptions);
  }
}

void Corvex::SerializeQueue(runtime::QueueBase& pQueue, std::string_view pRecordBoundary,
                            std::string_view pFieldBoundary, std::string_view pQuoteStart,
                            std::string_view pQuoteEnd, int pLevel, int pFree, int pOptions) {
  Corvex boundaries(BoundaryText(pFieldBoundary));
  // The split is made even without an I; the single line that results then serves all levels, as
  // LevelBoundary falls back to the last line.
  SplitLevels(boundaries, true);
  SerializeQueue(pQueue, pRecordBoundary, boundaries, pQuoteStart, pQuoteEnd, pLevel, pFree,
                 pOptions);
}
