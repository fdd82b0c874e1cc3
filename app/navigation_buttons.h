// The navigation buttons of the windows that have them (back, forward, refresh, stop, print):
// pressed, each copies the screen's values into the variables and gives the browser its command.
// Window thread.
#pragma once

#include "browser/control/cef_class.h"
#include "platform/appkit/window_manager.h"

namespace orvalt {

// The windows' numbers for them; 0: the window has no such button.
struct NavigationButtons {
  int back = 0;
  int forward = 0;
  int refresh = 0;
  int stop = 0;
  int print = 0;
};

// `control` was accepted: when it is one of `buttons`, its command goes to `browser` (refresh
// from the cache) and the answer is true.
bool TakeNavigationButton(appkit::WindowManager& window, CEF_Class& browser,
                          const NavigationButtons& buttons, int control);

}  // namespace orvalt
