// The text without its trailing spaces.
#pragma once

#include <string_view>

inline std::string_view Clipped(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}
