// CloseWindowFromJavaScript: a sample page whose button closes the page by script; a check box
// decides whether such a close also closes the window. Started on a thread of its own by the
// frame.
#pragma once

#include "app/plain_browser_window.h"

namespace orvalt {
namespace close_window_from_javascript {

enum Control : int {
  kCloseWindowOnPageClose = plain_browser::kFirstOwn,  // the check box
};

// The sample page beside the program.
inline constexpr char kSamplePage[] = "Example5.Htm";

}  // namespace close_window_from_javascript

// The window procedure; its INI section is "CloseWindowFromJavaScript".
void CloseWindowFromJavaScript();

}  // namespace orvalt
