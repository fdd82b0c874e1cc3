/*
 * Rewrites captions in one pass each, for mnemonics and for line ends, keeping no state.
 */
#include "platform/gui/label_text.h"

namespace gui {

std::string MnemonicText(std::string_view caption) {
  std::string text;
  text.reserve(caption.size() + 2);
  for (size_t i = 0; i < caption.size(); ++i) {
    char c = caption[i];
    if (c == '_') {
      text += "__";
    } else if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      // "R&&D_1" becomes "R&D__1". The second '&' is skipped so that it does not start a mnemonic.
      text += '&';
      ++i;
    } else {
      text += c == '&' ? '_' : c;
    }
  }
  return text;
}

std::string LabelLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      lines += c;
      continue;
    }
    lines += '\n';
    // Only the opposite character completes a pair, so blank lines survive: "a\r\n\nb" becomes
    // "a\n\nb".
    char pair = c == '\r' ? '\n' : '\r';
    if (i + 1 < text.size() && text[i + 1] == pair) ++i;
  }
  return lines;
}

}  // namespace gui
