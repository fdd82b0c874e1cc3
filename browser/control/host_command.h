// The pattern of the control's commands on its browser's host: the initialised check, a browser,
// a host wrapper for the call (freed after it), and the failure each step reports. Window thread.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "browser/control/cef_class.h"

struct HostCommand {
  std::string_view method;             // "CEF_Class.Zoom"
  bool quietWithoutBrowser = false;    // no browser: nothing reported
  std::string_view noHostDetail = {};  // not empty: a missing host reports −37 with it
};

// Runs `use` with the host (a std::unique_ptr it may take over) and answers its answer; the
// answer type's neutral value (0) when a check failed.
template <typename Use>
auto WithHost(CEF_Class& control, const HostCommand& command, Use&& use) {
  using Answer = std::invoke_result_t<Use, std::unique_ptr<CEF_BrowserHostClass>&>;
  if (control.Initialized == 0) {
    control.ErrorTrap(-1, command.method);
    return Answer();
  }
  CEF_BrowserClass* browser = control.Browser.load();
  if (browser == nullptr) {
    if (!command.quietWithoutBrowser) control.ErrorTrap(-21, command.method);
    return Answer();
  }
  std::unique_ptr<CEF_BrowserHostClass> host = browser->Get_Host();
  if (host == nullptr || host->IsInitialized() == 0) {
    if (!command.noHostDetail.empty()) control.ErrorTrap(-37, command.method, command.noHostDetail);
    return Answer();
  }
  return use(host);
}
