// The named colours of CSS (one spelling of the gray/grey pairs where the list has two).
#pragma once

#include <string_view>

namespace picture_detail {

// The six hex digits (rrggbb, lower case) of a lower-case colour name; empty when unknown.
std::string_view ColourByName(std::string_view name);

}  // namespace picture_detail
