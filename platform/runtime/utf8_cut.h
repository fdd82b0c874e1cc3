// Cutting text to a number of bytes without splitting a UTF-8 character (the runtime's ANSI).
#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

// The longest start of `text` of at most `max_bytes` bytes that ends on a character boundary.
std::string_view CutAtCharacter(std::string_view text, std::size_t max_bytes);

}  // namespace runtime
