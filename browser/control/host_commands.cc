// The control's one-line commands on its browser and its host: history, reload and stop,
// printing, the developer tools, focus and the runtime style; and the PDF prints in flight,
// which go with the control. Window thread.
#include "browser/control/host_command.h"

namespace {

// A command on the browser itself (no initialised check): what `act` answers; 0 without a
// browser (−21).
template <typename Act>
std::int32_t OnBrowser(CEF_Class& control, std::string_view method, Act act) {
  CEF_BrowserClass* browser = control.Browser.load();
  if (browser == nullptr) {
    control.ErrorTrap(-21, method);
    return 0;
  }
  return act(*browser);
}

}  // namespace

std::int32_t CEF_Class::Back() {
  return OnBrowser(*this, "CEF_Class.Back", [&](CEF_BrowserClass& browser) {
    if (browser.Can_Go_Back() == 0) {
      ErrorTrap(-30, "CEF_Class.Back");
      return 0;
    }
    browser.Go_Back();
    return 1;
  });
}

std::int32_t CEF_Class::Forward() {
  return OnBrowser(*this, "CEF_Class.Forward", [&](CEF_BrowserClass& browser) {
    if (browser.Can_Go_Forward() == 0) {
      ErrorTrap(-31, "CEF_Class.Forward");
      return 0;
    }
    browser.Go_Forward();
    return 1;
  });
}

std::int32_t CEF_Class::Reload(std::uint8_t ignoreCache) {
  return OnBrowser(*this, "CEF_Class.Reload", [&](CEF_BrowserClass& browser) {
    if (ignoreCache != 0) {
      browser.ReloadIgnoreCache();
    } else {
      browser.Reload();
    }
    return 1;
  });
}

std::int32_t CEF_Class::Stop() {
  return OnBrowser(*this, "CEF_Class.Stop", [](CEF_BrowserClass& browser) {
    browser.StopLoad();
    return 1;
  });
}

// 1 only when the print was asked for (it answered 1 even without a browser).
std::int32_t CEF_Class::PrintPage() {
  return WithHost(*this, {"CEF_Class.PrintPage"},
                  [](std::unique_ptr<CEF_BrowserHostClass>& host) {
                    host->PrintPage();
                    return std::int32_t{1};
                  });
}

void CEF_Class::OpenDeveloperTools() {
  WithHost(*this, {"CEF_Class.OpenDeveloperTools", true},
           [&](std::unique_ptr<CEF_BrowserHostClass>& host) {
             CefWindowDevTools->Init();
             host->OpenDevTools(CefWindowDevTools->GetReference(),
                                CefClientDevTools->NewReference(),
                                BrowserSettingsDevTools->GetReference(), nullptr);
           });
}

void CEF_Class::CloseDeveloperTools() {
  WithHost(*this, {"CEF_Class.CloseDeveloperTools", true},
           [](std::unique_ptr<CEF_BrowserHostClass>& host) { host->CloseDevTools(); });
}

void CEF_Class::SetFocus() {
  WithHost(*this, {"CEF_Class.SetFocus", true},
           [](std::unique_ptr<CEF_BrowserHostClass>& host) { host->SetFocus(1); });
}

std::int32_t CEF_Class::GetRuntimeStyle() {
  return WithHost(*this, {"CEF_Class.GetRuntimeStyle", true},
                  [](std::unique_ptr<CEF_BrowserHostClass>& host) {
                    return static_cast<std::int32_t>(host->get_runtime_style());
                  });
}

void CEF_Class::FreePDFPrintCallbacks() {
  if (!PrintPDFCallbacks) return;
  runtime::Queue<CEF_PrintPDFCallbackQType>& prints = *PrintPDFCallbacks;
  for (std::int32_t n = 1; n <= prints.Records(); ++n) {
    prints.Get(n);
    if (prints.Buffer.Callback != nullptr) {
      prints.Buffer.Callback->ReleaseAndDisposeWhenNoLongerReferenced();
    }
  }
  prints.Free();
}
