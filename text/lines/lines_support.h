// Helpers shared by the files that build and read the lines queue.
#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "text/corvex_lines.h"

namespace corvex_detail {

inline bool IsEmptyLine(const CorvexLine& line) {
  return !line.Line || line.Line->empty() || (line.Empty == 1 && *line.Line == " ");
}

// What the line reads as: empty for an empty line.
inline std::string_view TextOf(const CorvexLine& line) {
  return IsEmptyLine(line) ? std::string_view{} : std::string_view(*line.Line);
}

// A line holding `text`; an empty text gives an empty line (a single space, Empty 1).
inline CorvexLine MakeLine(std::string&& text, std::uint8_t quoted = 0) {
  if (text.empty()) return CorvexLine{std::string(1, ' '), 1, quoted};
  return CorvexLine{std::move(text), 0, quoted};
}

inline CorvexLine MakeLine(std::string_view text, std::uint8_t quoted = 0) {
  return MakeLine(std::string(text), quoted);
}

// Inserts the line before line `n` (appends past the end); false when the queue refused it.
inline bool InsertLine(CorvexLines& lines, CorvexLine line, int n = INT_MAX) {
  lines.Buffer = std::move(line);
  return lines.Add(n);
}

}  // namespace corvex_detail
