// Captions as GTK shows them.
#pragma once

#include <string>
#include <string_view>

namespace gui {

// "&Insert" as GTK's mnemonic form "_Insert": "&&" is a plain "&", "_" is doubled.
std::string MnemonicText(std::string_view caption);
// Lines ended by CR LF, LF CR, CR or LF end with one LF each.
std::string LabelLines(std::string_view text);

}  // namespace gui
