// Splitting the value into lines at a separator, optionally not inside quotes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "text/corvex.h"
#include "text/lines/lines_support.h"
#include "text/support/text_range.h"

namespace {

using corvex_detail::InsertLine;
using corvex_detail::MakeLine;

// Both members are views, so the quote texts must outlive the split that uses them.
struct QuotePair {
  std::string_view start;
  std::string_view end;
};

// The pieces of `text` between occurrences of `separator`; none for an empty text.
std::vector<std::string_view> PiecesOf(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  size_t from = 0;
  // The separator must not be empty, or the search would not move on; QuotePairs checks this
  // before it calls. A separator at the end of the text leaves an empty last piece.
  for (size_t hit;
       (hit = corvex_detail::FindIn(text, separator, from)) != std::string_view::npos;) {
    pieces.push_back(text.substr(from, hit - from));
    from = hit + separator.size();
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

// "" becomes " throughout.
void UndoubleQuotes(std::string& text) {
  size_t out = 0;
  for (size_t in = 0; in < text.size(); ++in, ++out) {
    // The text is rewritten in place: `out` does not run ahead of `in`, so no unread byte is lost.
    // Three quotes in a row become two, one from the pair and one from the single quote left over.
    text[out] = text[in];
    if (text[in] == '"' && in + 1 < text.size() && text[in + 1] == '"') ++in;
  }
  text.resize(out);
}

// One split in progress: it turns the value's bytes from `start` on into lines.
class Pieces {
 public:
  // The view of the value is taken once, so the value must stay unchanged until Finish. Lines must
  // exist too, since Add inserts into it directly.
  Pieces(Corvex& self, int removeQuotes, int clip, int left)
      : self_(self),
        value_(self.UsedBytes()),
        removeQuotes_(removeQuotes),
        clip_(clip != 0),
        left_(left != 0) {}

  std::string_view value() const { return value_; }

  // A quote opened: later pieces lose the quotes of this pair.
  void QuoteOpened(QuotePair pair) {
    // Pieces cut before the first quote opens are left as they are. With several pairs the one
    // opened last decides what is taken off.
    quoteSeen_ = true;
    quote_ = pair;
  }

  // Adds the piece from the start position to `last` (a 0-based offset past its end), then
  // moves the start past the separator of `separatorSize` bytes that follows it.
  void Cut(size_t last, size_t separatorSize) {
    // The piece has to be added before start_ moves, as Add reads from the old start.
    Add(last);
    start_ = last + separatorSize;
    // This is the 1-based position after the separator: cutting "a,b" at offset 1 sets start_ to 2
    // and EndOfLastLine to 3, where b stands.
    self_.EndOfLastLine = static_cast<int>(start_) + 1;
  }

  // Adds the last piece, to the end of the value.
  void Finish() { Add(value_.size()); }

 private:
  void Add(size_t last) {
    size_t from = start_;
    size_t to = last;
    std::uint8_t quoted = 0;
    if (removeQuotes_ != 0 && quoteSeen_ && from < value_.size()) {
      // Both tests look at the piece as it was cut, so removing the start does not affect the test
      // for the end.
      std::string_view piece = value_.substr(from, to - from);
      if (!quote_.start.empty() && piece.starts_with(quote_.start)) {
        from += quote_.start.size();
        quoted = 1;
      }
      if (!quote_.end.empty() && piece.ends_with(quote_.end)) {
        to -= quote_.end.size();
        // Quoted records what was removed: 1 for the start, 2 for the end, 3 for both. Join reads
        // any value but 0 as quoted.
        quoted += 2;
      }
    }
    // A piece that is one lone quote byte loses it at both ends, which leaves `to` below `from`;
    // it becomes an empty text.
    std::string_view text = to > from ? value_.substr(from, to - from) : std::string_view{};
    std::string line;
    if (clip_) {
      text = Corvex::Clipped(text);
      // A text without a non-space byte gives npos, which min turns into its full size, so all of
      // it is removed.
      if (left_) text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
      line.assign(text);
    } else if (left_) {
      // Without clipping the leading spaces move to the end and the length stays the same: two
      // spaces and "ab" become "ab" and two spaces.
      size_t spaces = std::min(text.find_first_not_of(' '), text.size());
      line.assign(text.substr(spaces)).append(spaces, ' ');
    } else {
      line.assign(text);
    }
    // Only mode 4 halves doubled quotes, and only in a line that lost a quote of its own.
    if (removeQuotes_ == 4 && quoted != 0) UndoubleQuotes(line);
    InsertLine(*self_.Lines, MakeLine(std::move(line), quoted));
  }

  Corvex& self_;
  std::string_view value_;
  int removeQuotes_;
  bool clip_;
  bool left_;
  bool quoteSeen_ = false;
  QuotePair quote_;
  size_t start_ = 0;
};

void PlainSplit(Corvex& self, Pieces& pieces, std::string_view separator) {
  const int length = self._DataEnd;
  for (int from = 1; from <= length;) {
    // The find methods count positions from 1 and Cut takes offsets from 0. In "a;b" the hit is 2,
    // the cut is at offset 1 and the search goes on at 3.
    int hit =
        separator.size() == 1 ? self.FindChar(separator, from) : self.FindChars(separator, from);
    if (hit == 0) break;
    pieces.Cut(static_cast<size_t>(hit - 1), separator.size());
    from = hit + static_cast<int>(separator.size());
  }
  // This runs even when a separator ended the value, so "a;" gives two lines, the second empty.
  pieces.Finish();
}

// Separator, quote start and quote end are single bytes.
void ByteQuoteSplit(Pieces& pieces, char separator, QuotePair pair, bool nested) {
  const char start = pair.start[0];
  const char end = pair.end[0];
  // With the same byte on both sides an inner start cannot be told from the end, so nesting is
  // switched off.
  nested = nested && start != end;
  std::string_view value = pieces.value();
  bool inside = false;
  int depth = 0;
  for (size_t x = 0; x < value.size(); ++x) {
    char c = value[x];
    if (!inside) {
      if (c == separator) {
        pieces.Cut(x, 1);
      } else if (c == start) {
        inside = true;
        pieces.QuoteOpened(pair);
      }
    } else if (nested && c == start) {
      ++depth;
    } else if (c == end) {
      // In (a(b)c),d with nesting, the second ( raises depth to 1, the first ) lowers it to 0 and
      // the next ) closes the quote, so the comma cuts.
      if (depth == 0) {
        inside = false;
      } else {
        --depth;
      }
    }
  }
  // If a quote is still open at the end, everything since the last cut becomes one piece.
  pieces.Finish();
}

// Quote pairs from the quote texts; alternatives are separated by `alternatives` when the
// start text holds its first byte. An alternative without its own end closes itself.
std::vector<QuotePair> QuotePairs(std::string_view start, std::string_view end,
                                  std::string_view alternatives) {
  if (alternatives.empty() || start.find(alternatives[0]) == std::string_view::npos) {
    return {{start, end}};
  }
  std::vector<std::string_view> starts = PiecesOf(start, alternatives);
  std::vector<std::string_view> ends = PiecesOf(end, alternatives);
  std::vector<QuotePair> pairs;
  for (size_t i = 0; i < starts.size(); ++i) {
    // Starts and ends are matched by position. With "|" between alternatives, the starts "'|(" and
    // the ends "|)" give ' closing itself and ( closed by ).
    bool ownEnd = i < ends.size() && !ends[i].empty();
    pairs.push_back({starts[i], ownEnd ? ends[i] : starts[i]});
  }
  return pairs;
}

void QuoteSplit(Pieces& pieces, std::string_view separator, const std::vector<QuotePair>& pairs,
                bool nested) {
  std::string_view value = pieces.value();
  auto standsAt = [&](size_t x, std::string_view text) {
    // An empty text does not match anywhere; if it did, x would advance by 0 and the loop would
    // not end. The first byte is checked before the longer comparison.
    return !text.empty() && value[x] == text[0] && value.compare(x, text.size(), text) == 0;
  };
  bool inside = false;
  int depth = 0;
  QuotePair open;
  for (size_t x = 0; x < value.size();) {
    if (!inside) {
      // The separator is tried before the quote starts and wins where both would fit.
      if (standsAt(x, separator)) {
        pieces.Cut(x, separator.size());
        x += separator.size();
        continue;
      }
      const QuotePair* found = nullptr;
      // The first pair that fits wins, so of two starts where one begins the other, the longer
      // must be listed first to be found.
      for (const QuotePair& pair : pairs) {
        if (standsAt(x, pair.start)) {
          found = &pair;
          break;
        }
      }
      if (found == nullptr) {
        ++x;
        continue;
      }
      // From here only this pair's end closes the quote; the starts and ends of other pairs are
      // ordinary text inside it.
      open = *found;
      inside = true;
      depth = 0;
      pieces.QuoteOpened(open);
      x += open.start.size();
    } else if (nested && open.start != open.end && standsAt(x, open.start)) {
      ++depth;
      x += open.start.size();
    } else if (standsAt(x, open.end)) {
      if (depth == 0) {
        inside = false;
      } else {
        --depth;
      }
      x += open.end.size();
    } else {
      ++x;
    }
  }
  pieces.Finish();
}

}  // namespace

void Corvex::Split(std::string_view pSplitStr, std::string_view pQuoteStart,
                   std::string_view pQuoteEnd, int pRemoveQuotes, int pClip, int pLeft,
                   std::string_view pSeparator, int pNested) {
  // The old lines go even when nothing can be split, so an empty value or separator leaves an
  // empty queue, not stale lines.
  FreeLines();
  if (_DataEnd == 0 || pSplitStr.empty()) return;
  std::string_view quoteStart = Clipped(pQuoteStart);
  std::string_view quoteEnd = Clipped(pQuoteEnd);
  if (quoteEnd.empty()) quoteEnd = quoteStart;
  bool byteQuotes = pSplitStr.size() == 1 && quoteStart.size() == 1;
  // If the single quote byte does not occur in the value, no quote can open. The plain split then
  // gives the same lines, with removal off.
  if (quoteStart.empty() ||
      (byteQuotes && UsedBytes().find(quoteStart[0]) == std::string_view::npos)) {
    Pieces pieces(*this, 0, pClip, pLeft);
    PlainSplit(*this, pieces, pSplitStr);
    return;
  }
  Pieces pieces(*this, pRemoveQuotes, pClip, pLeft);
  // The byte loop handles one-byte separators and quotes. Longer texts, and start texts that list
  // alternatives, need the general matching.
  if (byteQuotes && quoteEnd.size() == 1) {
    ByteQuoteSplit(pieces, pSplitStr[0], {quoteStart, quoteEnd}, pNested != 0);
  } else {
    QuoteSplit(pieces, pSplitStr, QuotePairs(quoteStart, quoteEnd, pSeparator), pNested != 0);
  }
}
