/*
 * Converts line endings in one pass, looking at the neighbouring character to tell a CR LF pair
 * from a lone one.
 */
#include "platform/runtime/line_endings.h"

namespace runtime {

std::string ScreenLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      // A CR before an LF is dropped and the LF follows by itself: "a\r\nb\rc" becomes "a\nb\nc".
      lines += '\n';
    }
  }
  return lines;
}

std::string CrLfLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  return lines;
}

}  // namespace runtime
