// The runtime's fixed-size text and decimal variables, seen through views of their storage, with
// the runtime's rules for storing into each kind.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace runtime {

// STRING: fixed length; a store pads with spaces or cuts at the size.
struct StringRef {
  std::span<char> chars;
};
// CSTRING: zero-terminated within its size; a store leaves room for the terminator.
struct CStringRef {
  std::span<char> chars;
};
// PSTRING: the first byte holds the length, the characters follow; a store cuts at the capacity.
struct PStringRef {
  std::span<char> chars;
};
// DECIMAL: a packed fixed-point decimal copied as its raw bytes; all zero bytes are the value 0.
struct DecimalRef {
  std::span<std::uint8_t> bytes;
};

std::string_view Text(StringRef variable);
std::string_view Text(CStringRef variable);
std::string_view Text(PStringRef variable);

void Store(StringRef variable, std::string_view text);
void Store(CStringRef variable, std::string_view text);
void Store(PStringRef variable, std::string_view text);

}  // namespace runtime
