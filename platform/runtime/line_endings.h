// Line endings of text boxes: the program's text ends its lines with CR LF, the screen with LF.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// CR LF and lone CR become LF.
std::string ScreenLines(std::string_view text);
// LF becomes CR LF (an LF already after a CR stays as it is).
std::string CrLfLines(std::string_view text);

}  // namespace runtime
