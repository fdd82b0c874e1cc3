/*
 * Reads and writes text in caller-owned storage, where text too long for the variable is cut and
 * storage of size zero is left untouched.
 */
#include "platform/runtime/variables.h"

#include <algorithm>
#include <cstring>

namespace runtime {

std::string_view Text(StringRef variable) {
  return std::string_view(variable.chars.data(), variable.chars.size());
}

std::string_view Text(CStringRef variable) {
  return std::string_view(variable.chars.data(),
                          ::strnlen(variable.chars.data(), variable.chars.size()));
}

std::string_view Text(PStringRef variable) {
  if (variable.chars.empty()) return {};
  size_t length = static_cast<unsigned char>(variable.chars[0]);
  // A length byte larger than the storage is held to the bytes present.
  return std::string_view(variable.chars.data() + 1, std::min(length, variable.chars.size() - 1));
}

void Store(StringRef variable, std::string_view text) {
  size_t n = std::min(text.size(), variable.chars.size());
  // The text may be a view of this same variable, so it moves with memmove and before the padding;
  // "abc" in five bytes becomes "abc" and two spaces.
  if (n > 0) std::memmove(variable.chars.data(), text.data(), n);
  std::fill(variable.chars.begin() + static_cast<std::ptrdiff_t>(n), variable.chars.end(), ' ');
}

void Store(CStringRef variable, std::string_view text) {
  if (variable.chars.empty()) return;
  size_t n = std::min(text.size(), variable.chars.size() - 1);
  if (n > 0) std::memmove(variable.chars.data(), text.data(), n);
  variable.chars[n] = '\0';
}

void Store(PStringRef variable, std::string_view text) {
  if (variable.chars.empty()) return;
  // One length byte can count to 255 at most.
  size_t n = std::min({text.size(), variable.chars.size() - 1, size_t{255}});
  if (n > 0) std::memmove(variable.chars.data() + 1, text.data(), n);
  variable.chars[0] = static_cast<char>(n);
}

}  // namespace runtime
