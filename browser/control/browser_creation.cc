// Creating the control's browser over its region, plain navigation and the drag-and-drop switch.
#include <string>

#include "browser/control/cef_class.h"
#include "platform/cef/include/cef_browser_host.h"
#include "platform/runtime/thread_number.h"
#include "platform/win32/drag_drop.h"
#include "platform/win32/windows.h"

// Asks CEF for a browser over the region window and later sends that browser to other addresses.
// Init has to come first, as it supplies the window and the region number. CreateBrowser fills the
// window info and the address, then CreateBrowserHostAsync subclasses the region window and makes
// the request. CEF creates the browser asynchronously: CreatedBrowser is 1 once the request is
// accepted, while Browser may still be null, so Navigate checks both.
std::int32_t CEF_Class::CreateBrowser(std::string_view url, int encoding, int codePage) {
  Log("Initialized");
  // A repeated call answers success but leaves _Url alone, so its address is not loaded.
  if (CreatedBrowser.load() == 1) return 0;
  if (window_ != nullptr) CefWindow->Init(window_->ControlHandle(Control), window_->Handle());
  _Url->SetValue(url, encoding, codePage);
  if (CreateBrowserHostAsync(*_Url) != 0) {
    Log("created browser host");
    return 0;
  }
  ErrorTrap(-17, "CEF_Class.CreateBrowser");
  return 1;
}

std::int32_t CEF_Class::CreateBrowserHostAsync(CEF_StringClass& url) {
  Log("start of create browser host");
  // Invoke compares the calling thread with this number, so the creation must run on the window's
  // own thread.
  UIThread = runtime::ThreadNumber();
  lHwnd = window_ != nullptr ? window_->ControlHandle(Control) : nullptr;
  // Comes before the request because callbacks from CEF's threads are sent to lHwnd and need
  // CefBaseWndProc in place there.
  SubclassWindow();
  // CEF takes over the reference it is passed, so it gets a new one and RequestContext keeps its
  // own.
  cef_request_context_t* context =
      RequestContextUsed == 1 ? RequestContext->NewReference().Release() : nullptr;
  const int created = cef_browser_host_create_browser(
      CefWindow->GetReference(), CefClient->GetReference(1), url.GetReference(),
      BrowserSettings->GetReference(), nullptr, context);
  if (Logging()) Log("return from create browser: " + std::to_string(created));
  CreatedBrowser = created != 0 ? 1 : 0;
  return created != 0 ? 1 : 0;
}

std::int32_t CEF_Class::HasBrowser() { return Browser.load() != nullptr ? 1 : 0; }

std::int32_t CEF_Class::Navigate(std::string_view url) {
  CEF_BrowserClass* browser = Browser.load();
  if (CreatedBrowser.load() == 0 || browser == nullptr) {
    ErrorTrap(-21, "CEF_Class.Navigate");
    return 0;
  }
  std::unique_ptr<CEF_FrameClass> frame = browser->Get_Main_Frame();
  if (frame == nullptr || frame->IsInitialized() == 0) {
    ErrorTrap(-15, "CEF_Class.Navigate");
    return 0;
  }
  Log("Main frame found and inited");
  CEF_StringClass address;
  address.SetValue(url, Corvex::kAnsi, -1);
  frame->Load_Url(address.GetReference());
  return 1;
}

void CEF_Class::SetEnableDragDrop(std::uint8_t enable) { DragDropEnabled = enable; }

// The view sits in the host window itself on this platform, so drops are revoked there when the
// host window has no child of its own.
std::uint8_t CEF_Class::_DisableDragDrop(CEF_BrowserClass& browser) {
  constexpr std::string_view kMethod = "CEF_Class._DisableDragDrop";
  std::unique_ptr<CEF_BrowserHostClass> host = browser.Get_Host();
  if (host == nullptr || host->IsInitialized() == 0) return 0;
  auto window = reinterpret_cast<HWND>(host->Get_Window_Handle());
  if (window == nullptr) {
    ErrorTrap(-37, kMethod, "Failed to disable drag and drop, failed to get browser host window");
    return 0;
  }
  if (Logging()) Log("browser host window: " + std::to_string(reinterpret_cast<std::uintptr_t>(window)));
  HWND child = ::GetWindow(window, GW_CHILD);
  // A window without a registered drop target makes this fail too, and the HRESULT is logged as a
  // signed decimal: 0x80040100 appears as -2147221248.
  const HRESULT answer = RevokeDragDrop(child != nullptr ? child : window);
  if (answer != S_OK) {
    ErrorTrap(-35, kMethod, "Failed to disable drag and drop " + std::to_string(answer));
    return 0;
  }
  return 1;
}
