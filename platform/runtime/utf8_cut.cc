#include "platform/runtime/utf8_cut.h"

namespace runtime {

std::string_view CutAtCharacter(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Step back over continuation bytes (10xxxxxx) to the lead byte of the character at the cut.
  std::size_t end = max_bytes;
  for (int back = 0; end > 0 && back < 3 && (byte(end) & 0xC0) == 0x80; ++back) --end;
  unsigned char lead = byte(end);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // No lead byte there (not UTF-8), or its character ends before the cut: cut where asked.
  if ((lead & 0xC0) != 0xC0 || end + length <= max_bytes) end = max_bytes;
  return text.substr(0, end);
}

}  // namespace runtime
