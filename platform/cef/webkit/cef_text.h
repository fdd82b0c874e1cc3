// UTF-16 records of the C API as the UTF-8 texts WebKit, GLib and libsoup take.
#pragma once

#include <string>
#include <string_view>

#include "platform/cef/include/cef_string.h"

namespace cef_webkit {

// UTF-8 of `text`; an unpaired surrogate becomes U+FFFD.
std::string Utf8Of(std::u16string_view text);
// The same for a record; "" for NULL.
std::string Utf8Of(const cef_string_t* text);
// The same for a user-free result, which is freed.
std::string TakeUtf8(cef_string_userfree_t text);

}  // namespace cef_webkit
