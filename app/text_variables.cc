/*
 * Both functions cut through CutAtCharacter, so a variable filled in place and one held as
 * std::string shorten text alike.
 */
#include "app/text_variables.h"

#include "platform/runtime/utf8_cut.h"

namespace orvalt {

void SetText(runtime::StringRef variable, std::string_view text) {
  runtime::Store(variable, runtime::CutAtCharacter(text, variable.chars.size()));
}

std::string CutText(std::string_view text, std::size_t length) {
  return std::string(runtime::CutAtCharacter(text, length));
}

}  // namespace orvalt
