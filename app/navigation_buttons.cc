/*
 * Finds the accepted control in a small table of button numbers and browser commands, and carries
 * out the first match.
 */
#include "app/navigation_buttons.h"

namespace orvalt {

bool TakeNavigationButton(appkit::WindowManager& window, CEF_Class& browser,
                          const NavigationButtons& buttons, int control) {
  // Missing buttons are numbered 0 too, so without this test control 0 would match one of them and
  // send its command.
  if (control == 0) return false;
  struct Command {
    int button;
    void (*give)(CEF_Class&);
  };
  const Command commands[] = {
      {buttons.back, [](CEF_Class& b) { b.Back(); }},
      {buttons.forward, [](CEF_Class& b) { b.Forward(); }},
      {buttons.refresh, [](CEF_Class& b) { b.Reload(0); }},
      {buttons.stop, [](CEF_Class& b) { b.Stop(); }},
      {buttons.print, [](CEF_Class& b) { b.PrintPage(); }},
  };
  for (const Command& command : commands) {
    if (command.button != control) continue;
    window.Update();
    command.give(browser);
    return true;
  }
  return false;
}

}  // namespace orvalt
