// The working texts of a window with an address bar: address, page title, status line and search
// text, fixed texts of 255 characters, blank when the window starts.
#pragma once

#include <cstddef>

namespace orvalt {

inline constexpr std::size_t kAddressBarTextLength = 255;

struct AddressBarTexts {
  AddressBarTexts();

  char CEFUrl[kAddressBarTextLength];
  char CEFTitle[kAddressBarTextLength];
  char CEFStatus[kAddressBarTextLength];
  char CEFSearch[kAddressBarTextLength];
};

}  // namespace orvalt
