// The bytes a Corvex holds, as a view that lives as long as the value is left unchanged.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/corvex.h"

inline std::string_view UsedBytes(const Corvex& text) {
  return std::string_view(text.Value.Address, static_cast<std::size_t>(text._DataEnd));
}
