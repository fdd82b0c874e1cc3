// Reading a frame of the control's page: its address at once; its text or HTML source later,
// through a string visitor, as the Done event with the callback id answered here. A frame is
// named by identifier or by name (empty: the main frame). Window thread.
#include <memory>
#include <string>

#include "browser/control/control_link.h"
#include "browser/control/frame_browser.h"

namespace {

std::unique_ptr<CEF_FrameClass> FrameOf(CEF_Class& control, INT64 identifier) {
  return control.GetFrame(identifier);
}

std::unique_ptr<CEF_FrameClass> FrameOf(CEF_Class& control, std::string_view name) {
  return Corvex::Clipped(name).empty() ? control.GetMainFrame() : control.GetFrame(name);
}

template <typename Frame>
std::string UrlOf(CEF_Class& control, Frame frameName) {
  if (FrameBrowser(control, "CEF_Class.GetUrl") == nullptr) return {};
  std::unique_ptr<CEF_FrameClass> frame = FrameOf(control, frameName);
  if (frame == nullptr) return {};
  std::unique_ptr<CEF_StringClass> url = frame->Get_Url();
  return url != nullptr ? url->GetValue() : std::string();
}

enum class Source { kText, kHtml };

// The visitor holds the control through its link; the control's own reference to it goes at
// the visit.
template <typename Frame>
std::int32_t AskSource(CEF_Class& control, Source source, Frame frameName, int encoding,
                       int codePage) {
  const bool text = source == Source::kText;
  if (FrameBrowser(control, text ? "CEF_Class.GetTextSource" : "CEF_Class.GetHtmlSource") ==
      nullptr) {
    return -1;
  }
  std::unique_ptr<CEF_FrameClass> frame = FrameOf(control, frameName);
  if (frame == nullptr) return -1;
  auto* visitor = new LinkedCallback<CEF_StringVisitorClass>(control._Link);
  visitor->SetDisposeOnFinalRelease(1);
  const std::int32_t id = ++control.LastCallbackId;
  visitor->SetCallbackId(id);
  visitor->DesiredEncoding = encoding;
  visitor->DesiredCodePage = codePage;
  if (text) {
    frame->Get_Text(*visitor);
  } else {
    frame->Get_Source(*visitor);
  }
  return id;
}

}  // namespace

std::string CEF_Class::GetUrl(INT64 frameIdentifier) { return UrlOf(*this, frameIdentifier); }
std::string CEF_Class::GetUrl(std::string_view frameName) { return UrlOf(*this, frameName); }

std::int32_t CEF_Class::GetTextSource(INT64 frameIdentifier, int encoding, int codePage) {
  return AskSource(*this, Source::kText, frameIdentifier, encoding, codePage);
}
std::int32_t CEF_Class::GetTextSource(std::string_view frameName, int encoding, int codePage) {
  return AskSource(*this, Source::kText, frameName, encoding, codePage);
}
std::int32_t CEF_Class::GetHtmlSource(INT64 frameIdentifier, int encoding, int codePage) {
  return AskSource(*this, Source::kHtml, frameIdentifier, encoding, codePage);
}
std::int32_t CEF_Class::GetHtmlSource(std::string_view frameName, int encoding, int codePage) {
  return AskSource(*this, Source::kHtml, frameName, encoding, codePage);
}
