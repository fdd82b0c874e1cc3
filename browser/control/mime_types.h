// The MIME type table of the control: the type for a file extension or a keyword ("xml",
// "form", "multipart"). Pure; any thread.
#pragma once

#include <string_view>

namespace mime_types {

// The type whose row holds `key` (lower case), or an empty text.
std::string_view ForKey(std::string_view key);

}  // namespace mime_types
