// LoadFromString: HTML typed into a text box shown as a page, without any address; the window
// opens with a preset page already shown. Started on a thread of its own by the frame.
#pragma once

#include <string>

namespace orvalt {
namespace load_from_string {

// The window's controls, in the order of its definition.
enum Control : int {
  kRegion = 1,
  kClose,
  kSomeString,
  kLoad,
  kBack,
  kForward,
  kRefresh,
  kStop,
  kPrint,
};

// The HTML the text box holds when the window opens; its link goes to the outside site.
std::string PresetHtml();

}  // namespace load_from_string

// The window procedure; its INI section is "LoadFromString".
void LoadFromString();

}  // namespace orvalt
