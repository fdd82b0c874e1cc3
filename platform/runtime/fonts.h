// Fonts of windows and controls. A font names the face the window was designed with; the display
// asks for the families of FontFamilies in order, so a face this system lacks falls back to a
// look-alike and then to a generic family.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/charset.h"

namespace runtime {

struct Font {
  std::string name = "Segoe UI";
  int size = 9;  // points
  bool bold = false;
  int charset = kDefaultCharset;  // gives the code page of what a control holds
};

std::vector<std::string> FontFamilies(std::string_view name);

}  // namespace runtime
