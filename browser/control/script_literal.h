// Texts written into the JavaScript the control generates: each becomes a string literal that
// holds exactly its characters, whatever they are.
#pragma once

#include <string>
#include <string_view>

#include "text/corvex.h"

// The text, read by its own encoding and code page, as a JavaScript string literal in double
// quotes, all in ASCII: printable ASCII stays (the quote and the backslash get a backslash);
// every other character is written as "\u" and the four hex digits of each of its UTF-16 code
// units, so no character can end the literal or the line, in any code page.
std::string JavaScriptLiteral(const Corvex& text);
// The same for a text in the encoding and code page.
std::string JavaScriptLiteral(std::string_view text, int encoding, int codePage);
