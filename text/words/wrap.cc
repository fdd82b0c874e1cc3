// Wrapping the value into lines of a given width, joined with CR LF.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "text/corvex.h"
#include "text/support/text_range.h"

using namespace corvex_detail;

namespace {

constexpr std::string_view kBreak = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view StripRight(std::string_view line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

std::string_view StripLeft(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  return line;
}

// Calls `visit` with each line of `text` between CR LF breaks, and whether it is the last.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  for (size_t from = 0;;) {
    size_t at = from;
    for (;;) {
      const void* cr = std::memchr(text.data() + at, '\r', text.size() - at);
      at = cr == nullptr ? text.size()
                         : static_cast<size_t>(static_cast<const char*>(cr) - text.data());
      if (at + 1 >= text.size() || text[at + 1] == '\n') break;
      ++at;
    }
    if (at + 1 >= text.size()) {
      visit(text.substr(from), true);
      return;
    }
    visit(text.substr(from, at - from), false);
    from = at + kBreak.size();
  }
}

// Prepares the lines for wrapping, in place (the result is never longer): blanks before each
// break go (with `left`, blanks at both ends of every line). With `join`, single breaks are
// undone: one CR LF becomes a space (or goes, before a space); runs of two or more, the
// paragraph breaks, stay as they are. Answers the new length.
int PrepareLines(char* bytes, int length, bool left, bool join) {
  const std::string_view text(bytes, static_cast<size_t>(length));
  size_t written = 0;  // never past the bytes read so far
  auto put = [&](std::string_view piece) {
    if (piece.data() != bytes + written) std::memmove(bytes + written, piece.data(), piece.size());
    written += piece.size();
  };
  size_t pending = 0;  // breaks read but not written yet
  auto flush = [&](const char* next) {
    if (pending >= 2 || !join) {
      for (size_t k = 0; k < pending; ++k) put(kBreak);
    } else if (pending == 1 && (next == nullptr || *next != ' ')) {
      put(" ");
    }
    pending = 0;
  };
  bool first = true;
  ForEachLine(text, [&](std::string_view line, bool last) {
    if (!first) ++pending;
    first = false;
    if (!last || left) line = StripRight(line);
    if (left) line = StripLeft(line);
    if (line.empty()) return;
    flush(line.data());
    put(line);
  });
  flush(nullptr);
  return static_cast<int>(written);
}

bool IsBreakAt(std::string_view text, size_t at) {
  return at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n';
}

// Finds the CR LF breaks of a text for a reader that only moves forward, searching a block
// at a time just ahead of it, so each byte is searched once and is in cache when it is read.
class BreakCursor {
 public:
  explicit BreakCursor(std::string_view text) : text_(text) {}

  // The index of the first CR LF at or after `from` when it is before `limit`, else `limit`.
  size_t NextBreak(size_t from, size_t limit) {
    if (searched_ < from) {
      searched_ = from;
      found_ = false;
    }
    while (!found_ && searched_ < limit) {
      const size_t end = std::min(text_.size(), searched_ + kBlock);
      const void* cr = std::memchr(text_.data() + searched_, '\r', end - searched_);
      if (cr == nullptr) {
        searched_ = end;
        continue;
      }
      searched_ = static_cast<size_t>(static_cast<const char*>(cr) - text_.data());
      found_ = IsBreakAt(text_, searched_);
      if (!found_) ++searched_;
    }
    return std::min(searched_, limit);
  }

  // The length of the line that starts at `from`, or `limit + 1` when it is longer than `limit`.
  size_t LineLengthUpTo(size_t from, size_t limit) {
    return NextBreak(from, std::min(text_.size(), from + limit + 1)) - from;
  }

  std::string_view text() const { return text_; }

 private:
  static constexpr size_t kBlock = 4096;
  std::string_view text_;
  size_t searched_ = 0;  // no CR LF starts between the last `from` and here, unless `found_`
  bool found_ = false;   // a CR LF starts at `searched_`
};

// One step of wrapping at `width` the line that starts at `from`: `at` is the blank where the
// line breaks, or, when `breaks` is false, where the next line starts (past its CR LF).
struct WrapStep {
  size_t at;
  bool breaks;
};

// A line longer than `width` breaks at its last blank at index 1 ... width, else at the first
// one after it; never at its first or last byte.
WrapStep NextWrapStep(BreakCursor& lineBreaks, size_t from, size_t width) {
  const std::string_view text = lineBreaks.text();
  const size_t n = lineBreaks.LineLengthUpTo(from, width + 1);
  if (n <= width) return {std::min(text.size(), from + n + kBreak.size()), false};
  for (size_t p = std::min(width, n - 2); p >= 1; --p) {
    if (IsBlank(text[from + p])) return {from + p, true};
  }
  for (size_t at = from + width + 1; at + 1 < text.size(); ++at) {
    if (IsBreakAt(text, at)) return {at + kBreak.size(), false};
    if (IsBlank(text[at]) && !IsBreakAt(text, at + 1)) return {at, true};
  }
  return {text.size(), false};
}

// The blanks that become CR LF when `text` is wrapped at `width` without stripping, in order.
// With `stopAtLineBreak`, the search ends at the first CR LF.
struct BlankBreaks {
  std::vector<std::uint32_t> at;  // a value stays below 2 GiB
  bool stoppedAtLineBreak = false;
};

BlankBreaks FindBlankBreaks(std::string_view text, size_t width, bool stopAtLineBreak) {
  BreakCursor lineBreaks(text);
  BlankBreaks breaks;
  breaks.at.reserve(text.size() / (width / 2 + 2));  // most lines are over half as wide
  for (size_t from = 0; from < text.size();) {
    const WrapStep step = NextWrapStep(lineBreaks, from, width);
    if (step.breaks) {
      breaks.at.push_back(static_cast<std::uint32_t>(step.at));
      from = step.at + 1;
      continue;
    }
    from = step.at;
    if (stopAtLineBreak && from < text.size()) {
      breaks.stoppedAtLineBreak = true;
      break;
    }
  }
  return breaks;
}

// Turns each blank at `breaks` into CR LF: the value grows once and each piece moves right
// once, the last piece first.
void InsertBreaks(Corvex& s, const std::vector<std::uint32_t>& breaks) {
  if (breaks.empty()) return;
  const size_t length = static_cast<size_t>(s._DataEnd);
  s.SetLength(static_cast<int>(length + breaks.size()));
  if (static_cast<size_t>(s._DataEnd) != length + breaks.size()) return;  // reported
  char* v = s.Value.Address;
  for (size_t j = breaks.size(); j-- > 0;) {
    size_t blank = breaks[j];
    size_t end = j + 1 < breaks.size() ? breaks[j + 1] : length;
    std::memmove(v + blank + 1 + j + 1, v + blank + 1, end - blank - 1);
    v[blank + j] = '\r';
    v[blank + j + 1] = '\n';
  }
}

// With stripping, the blanks after each break go too; the lines were stripped at both ends
// (a joined value may still end in one blank).
std::string WrapStripped(std::string_view text, size_t width) {
  text = StripRight(text);
  BreakCursor lineBreaks(text);
  std::string out;
  out.reserve(text.size() + text.size() / width * kBreak.size() + kBreak.size());
  for (size_t from = 0; from < text.size();) {
    const WrapStep step = NextWrapStep(lineBreaks, from, width);
    out.append(text.substr(from, step.at - from));
    from = step.at;
    if (!step.breaks) continue;
    out.append(kBreak);
    for (++from; from < text.size() && IsBlank(text[from]);) ++from;
  }
  return out;
}

}  // namespace

void Corvex::WrapText(int WrapAt, int KeepExistingBreaks, int pLeft) {
  if (WrapAt < 1 || _DataEnd == 0 || (KeepExistingBreaks != 0 && WrapAt >= _DataEnd)) return;
  const bool join = KeepExistingBreaks == 0;
  const size_t width = static_cast<size_t>(WrapAt);
  if (pLeft != 0) {
    _DataEnd = PrepareLines(Value.Address, _DataEnd, true, join);
    const std::string out = WrapStripped(UsedBytes(), width);
    SetLength(Size(out));
    if (_DataEnd == Size(out) && !out.empty()) std::memcpy(Value.Address, out.data(), out.size());
    return;
  }
  // Without stripping, preparing a value that holds no CR LF changes nothing; so it waits until
  // the search for breaks meets one, and the search then starts again.
  BlankBreaks breaks = FindBlankBreaks(UsedBytes(), width, true);
  if (breaks.stoppedAtLineBreak) {
    _DataEnd = PrepareLines(Value.Address, _DataEnd, false, join);
    breaks = FindBlankBreaks(UsedBytes(), width, false);
  }
  InsertBreaks(*this, breaks.at);
}
