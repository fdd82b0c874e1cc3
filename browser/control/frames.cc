// Finding the frames of the control's page: by identifier, by name, the focused one and the
// main one; their identifiers, names and count. Window thread.
#include <memory>
#include <string>

#include "browser/control/frame_browser.h"

namespace {

constexpr std::string_view kGetFrame = "CEF_Class.GetFrame";

// The frame `ask` gets from the browser, or none: no browser (−21), no such frame (−34), a frame
// that cannot be wrapped (−15, when `ask` tells; its reference is released, as the browser
// wrapper's own lookups release it).
template <typename Ask>
std::unique_ptr<CEF_FrameClass> LookUp(CEF_Class& control, std::string_view method, Ask ask) {
  CEF_BrowserClass* browser = FrameBrowser(control, method);
  if (browser == nullptr) return nullptr;
  bool refused = false;
  std::unique_ptr<CEF_FrameClass> frame = ask(*browser, refused);
  if (frame == nullptr) {
    control.ErrorTrap(refused ? -15 : -34, method);
    return nullptr;
  }
  control.Log("Frame found and inited");
  return frame;
}

}  // namespace

std::unique_ptr<CEF_FrameClass> CEF_Class::GetFrame(INT64 identifier) {
  return LookUp(*this, kGetFrame, [&](CEF_BrowserClass& browser, bool&) {
    return browser.Get_Frame_ByIdent(identifier);
  });
}

// A frame that cannot be wrapped answers none, its reference released (the uninitialised
// wrapper was answered, and the reference lost).
std::unique_ptr<CEF_FrameClass> CEF_Class::GetFrame(std::string_view name) {
  return LookUp(*this, kGetFrame, [&](CEF_BrowserClass& browser, bool& refused) {
    CEF_StringClass text;
    text.SetValue(name, Corvex::kAnsi, -1);
    CefRef<cef_frame_t> raw =
        browser.Get_Frame(static_cast<const cef_string_t*>(text.GetReference()));
    refused = static_cast<bool>(raw);
    auto wrapper = std::make_unique<CEF_FrameClass>();
    if (!wrapper->Adopt(std::move(raw))) return std::unique_ptr<CEF_FrameClass>();
    refused = false;
    return wrapper;
  });
}

std::unique_ptr<CEF_FrameClass> CEF_Class::GetFocusedFrame() {
  return LookUp(*this, "CEF_Class.GetFocusedFrame",
                [](CEF_BrowserClass& browser, bool&) { return browser.Get_Focused_Frame(); });
}

std::unique_ptr<CEF_FrameClass> CEF_Class::GetMainFrame() {
  return LookUp(*this, "CEF_Class.GetMainFrame",
                [](CEF_BrowserClass& browser, bool&) { return browser.Get_Main_Frame(); });
}

std::int32_t CEF_Class::GetFrameIdentifiers(runtime::Queue<CefFrameIdentifierQType>& identifiers) {
  CEF_BrowserClass* browser = FrameBrowser(*this, "CEF_Class.GetFrameIdentifiers");
  if (browser == nullptr) return 0;
  browser->Get_Frame_Identifiers(identifiers);
  return 1;
}

// The lines `names` held before are joined too.
std::int32_t CEF_Class::GetFrameNames(Corvex& names) {
  CEF_BrowserClass* browser = FrameBrowser(*this, "CEF_Class.GetFrameNames");
  if (browser != nullptr) {
    CEF_StringListClass list;
    browser->Get_Frame_Names(list.GetReference());
    for (int i = 0; i < list.GetCount(); ++i) names.AddLine(list.GetValue(i));
  }
  names.Join(",");
  return browser != nullptr ? 1 : 0;
}

std::int32_t CEF_Class::GetFrameCount() {
  CEF_BrowserClass* browser = FrameBrowser(*this, "CEF_Class.GetFrameCount");
  if (browser == nullptr) return -1;
  return static_cast<std::int32_t>(browser->Get_Frame_Count());
}
