// The browser that the control's frame operations need: reported created and not yet closed.
// Window thread.
#pragma once

#include <string_view>

#include "browser/control/cef_class.h"

// The browser, or none (−21 reported under `method`).
inline CEF_BrowserClass* FrameBrowser(CEF_Class& control, std::string_view method) {
  CEF_BrowserClass* browser = control.Browser.load();
  if (browser == nullptr || control.CreatedBrowser.load() == 0) {
    control.ErrorTrap(-21, method);
    return nullptr;
  }
  return browser;
}
