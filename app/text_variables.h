// Texts put into the program's fixed-length variables (addresses, titles, status lines, the
// windows' long texts): cut to the variable's length on a UTF-8 character boundary, since a cut
// inside a character gives text GTK refuses to show. Every variable of the program that receives
// text goes through these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/variables.h"
#include "text/corvex.h"

namespace orvalt {

// The variable receives the text, cut, and blanks after it.
void SetText(runtime::StringRef variable, std::string_view text);
template <std::size_t N>
void SetText(char (&variable)[N], std::string_view text) {
  SetText(runtime::StringRef{std::span<char>(variable)}, text);
}

// The variable's text without its trailing blanks.
template <std::size_t N>
std::string_view TextOf(const char (&variable)[N]) {
  return Corvex::Clipped(std::string_view(variable, N));
}

// The text cut to at most `length` bytes, for a variable of that length held as std::string.
std::string CutText(std::string_view text, std::size_t length);

}  // namespace orvalt
