// Texts between the C API (UTF-16 records) and GLib and WebKit (UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "platform/cef/include/cef_string.h"
#include "platform/cef/strings.h"

namespace cef_webkit {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8(std::u16string_view text);
inline std::string Utf8(const cef_string_t* text) { return Utf8(cef_impl::View(text)); }
// NULL reads as empty.
inline std::u16string Utf16(const char* text) {
  return text != nullptr ? cef_impl::FromUtf8(text) : std::u16string();
}

// A record that points at `text` for the length of a call (not owned).
inline cef_string_t Borrowed(const std::u16string& text) {
  return cef_string_t{const_cast<char16_t*>(text.data()), text.size(), nullptr};
}

}  // namespace cef_webkit
