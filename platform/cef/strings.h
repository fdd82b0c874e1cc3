// Helpers of the in-process objects for the CEF string records.
#pragma once

#include <string>
#include <string_view>

#include "platform/cef/include/cef_string.h"

namespace cef_impl {

// The text of a record; empty for NULL.
inline std::u16string_view View(const cef_string_t* s) {
  if (s == nullptr || s->str == nullptr) return {};
  return std::u16string_view(s->str, s->length);
}

// A user-free copy of `text`; NULL when it is empty.
cef_string_userfree_t NewUserFree(std::u16string_view text);

// Fills an output record with an owned copy of `text`.
void SetOwned(std::u16string_view text, cef_string_t* output);

// UTF-8 to UTF-16 by Windows' rules (ill-formed sequences become U+FFFD).
std::u16string FromUtf8(std::string_view text);
// UTF-16 to UTF-8 (an unpaired surrogate becomes U+FFFD).
std::string ToUtf8(std::u16string_view text);

}  // namespace cef_impl
