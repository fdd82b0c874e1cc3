// Small readers of text arguments shared by the Corvex operations that take optional texts.
#pragma once

#include <string_view>

#include "text/corvex.h"

namespace corvex_detail {

// Empty or spaces only: the caller left the text out.
inline bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The argument, or the object's value when the argument is omitted or empty; without
// trailing spaces either way.
inline std::string_view ArgumentOrValue(const Corvex& s, std::string_view given) {
  return Corvex::Clipped(given.empty() ? s.UsedBytes() : given);
}

}  // namespace corvex_detail
