// The close handshake: a window holding a browser closes only once the browser agreed to
// close; a page that closes itself closes the window only when the application allows it.
// Window thread.
#include <string>

#include "browser/control/cef_class.h"
#include "platform/runtime/window_events.h"

namespace {

void PostClose(runtime::Window* window) {
  if (window != nullptr) window->Post(runtime::kEventCloseWindow);
}

}  // namespace

std::int32_t CEF_Class::TryClose() {
  CEF_BrowserClass* browser = Browser.load();
  if (CreatedBrowser.load() == 0) return 1;
  if (browser == nullptr) {
    // Still being created: the browser is closed as soon as it arrives, the window after it.
    Log("close held until the browser is created");
    _CloseWhenCreated = 1;
    IsClosing = 1;
    return 0;
  }
  if (Logging()) Log("trying close: " + std::to_string(IsClosing));
  if (IsClosing == 2) {
    Log("we were already closing.");
    return 1;
  }
  std::unique_ptr<CEF_BrowserHostClass> host = browser->Get_Host();
  if (host == nullptr || host->IsInitialized() == 0) {
    ErrorTrap(-78, "CEF_Class.TryClose");
    return 1;
  }
  host->Close_Browser(0);
  host->Kill();
  IsClosing = 1;
  return 0;
}

std::int32_t CEF_Class::CloseBrowser() {
  Log("close browser");
  CEF_BrowserClass* browser = Browser.load();
  if (CreatedBrowser.load() == 0 || browser == nullptr) return 0;
  if (IsClosing == 2) {
    Log("we were already closing.");
    return 0;
  }
  std::unique_ptr<CEF_BrowserHostClass> host = browser->Get_Host();
  if (host == nullptr || host->IsInitialized() == 0) {
    ErrorTrap(-78, "CEF_Class.CloseBrowser");
    return 0;
  }
  host->Close_Browser(1);
  host->Kill();
  Log("close pending");
  return 1;
}

std::int32_t CEF_Class::DoClose() {
  Log("!!DOCLOSE");
  if (CloseWindowOnPageClose == 0 && IsClosing == 0) {
    Log("close request came from js, not from event:closewindow -> prevent");
    return 1;
  }
  Log(IsClosing == 0 ? "close request came from js and closewindowonpageclose is allowed -> "
                       "allow close of the window"
                     : "close request came from event:closewindow -> allow");
  IsClosing = 2;
  PostClose(window_);
  return 1;
}

void CEF_Class::OnBeforeClose() {
  if (Logging()) Log("on before close received, posting closewindow: " + std::to_string(IsClosing));
  if (IsClosing >= 2) return;
  if (IsClosing == 0) IsClosing = 1;
  Log("posting event:closewindow!");
  PostClose(window_);
}

void CEF_Class::OnCloseBrowser(CEF_EA_CloseBrowserEventArgsClass& args) {
  if (Logging()) {
    Log("Close browser called. Ready = " + std::to_string(args.GetReady()) +
        " callback id: " + std::to_string(args.GetCallbackId()));
  }
  Log("SET close pending");
  IsClosing = 1;
}

// A page that stayed leaves no close behind: a later close of its own is the page's again.
void CEF_Class::OnCloseCancelled() {
  Log("close cancelled by the page");
  if (IsClosing == 1) IsClosing = 0;
}
