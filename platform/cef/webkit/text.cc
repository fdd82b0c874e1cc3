/*
 * Converts in two passes: the first has no output buffer and only gives the size, the second fills
 * a string of that size.
 */
#include "platform/cef/webkit/text.h"

#include "platform/win32/utf_transcode.h"

namespace cef_webkit {

std::string Utf8(std::u16string_view text) {
  win32::TranscodeResult size = win32::Utf16ToUtf8(text.data(), text.size(), nullptr, false);
  std::string out(size.units, '\0');
  win32::Utf16ToUtf8(text.data(), text.size(), out.data(), false);
  return out;
}

}  // namespace cef_webkit
