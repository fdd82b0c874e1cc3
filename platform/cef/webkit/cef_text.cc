/*
 * Converts in two passes, first without a buffer to learn the length and then into a string of
 * that size; a user-free text is freed only after it was copied.
 */
#include "platform/cef/webkit/cef_text.h"

#include "platform/cef/strings.h"
#include "platform/win32/utf_transcode.h"

namespace cef_webkit {

std::string Utf8Of(std::u16string_view text) {
  std::string utf8(win32::Utf16ToUtf8(text.data(), text.size(), nullptr, false).units, '\0');
  win32::Utf16ToUtf8(text.data(), text.size(), utf8.data(), false);
  return utf8;
}

std::string Utf8Of(const cef_string_t* text) { return Utf8Of(cef_impl::View(text)); }

std::string TakeUtf8(cef_string_userfree_t text) {
  std::string utf8 = Utf8Of(text);
  if (text != nullptr) cef_string_userfree_utf16_free(text);
  return utf8;
}

}  // namespace cef_webkit
