// Wrapping the value into lines of a given width, joined with CR LF.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "text/corvex.h"
#include "text/text_range.h"

using namespace corvex_text;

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
    std::memmove(bytes + written, piece.data(), piece.size());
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

// The 1-based break position in `line` (longer than `width`): the last blank at 2 ... width + 1,
// else the first one after it; never the first or the last byte. 0 when there is none.
size_t BreakPoint(std::string_view line, size_t width) {
  const size_t n = line.size();
  for (size_t p = std::min(width + 1, n - 1); p >= 2; --p) {
    if (IsBlank(line[p - 1])) return p;
  }
  for (size_t p = width + 2; p < n; ++p) {
    if (IsBlank(line[p - 1])) return p;
  }
  return 0;
}

}  // namespace

// Without stripping, every break turns one blank into CR LF: the breaks are found first, then
// the value grows once and each piece moves right once, the last piece first.
static void WrapBlanksInPlace(Corvex& s, size_t width) {
  const std::string_view text = Used(s);
  std::vector<size_t> breaks;
  ForEachLine(text, [&](std::string_view rest, bool) {
    while (rest.size() > width) {
      size_t at = BreakPoint(rest, width);
      if (at == 0) break;
      breaks.push_back(static_cast<size_t>(rest.data() - text.data()) + at - 1);
      rest.remove_prefix(at);
    }
  });
  if (breaks.empty()) return;
  const size_t length = text.size();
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

void Corvex::WrapText(int WrapAt, int KeepExistingBreaks, int pLeft) {
  if (WrapAt < 1 || _DataEnd == 0 || (KeepExistingBreaks != 0 && WrapAt >= _DataEnd)) return;
  _DataEnd = PrepareLines(Value.Address, _DataEnd, pLeft != 0, KeepExistingBreaks == 0);
  const std::string_view text = Used(*this);
  const size_t width = static_cast<size_t>(WrapAt);
  if (pLeft == 0) {
    WrapBlanksInPlace(*this, width);
    return;
  }
  std::string out;
  out.reserve(text.size() + text.size() / width * kBreak.size() + kBreak.size());
  ForEachLine(text, [&](std::string_view rest, bool last) {
    for (;;) {
      rest = StripLeft(StripRight(rest));
      size_t at = rest.size() > width ? BreakPoint(rest, width) : 0;
      if (at == 0) break;
      out.append(rest.substr(0, at - 1)).append(kBreak);
      rest.remove_prefix(at);
    }
    out.append(rest);
    if (!last) out.append(kBreak);
  });
  SetLength(Size(out));
  if (_DataEnd == Size(out) && !out.empty()) std::memcpy(Value.Address, out.data(), out.size());
}
