// DOM requests: each goes to the frame's page as a message and answers its id at once; the
// page's reply comes back later as OnDomResponse or OnDomFailure with that id. Window thread.
#include <memory>

#include "browser/control/frame_browser.h"
#include "browser/control/page_frame.h"

namespace {

using Message = CEF_DomMessageFactoryClass::Message;

// Sends what `build` makes with the control's DOM factory to the frame; the id, or 0 when
// nothing was built. `method` names the request in the reports of a missing browser or frame.
template <typename Build>
std::int32_t Ask(CEF_Class& control, std::string_view method, std::string_view frameName,
                 Build build) {
  CEF_BrowserClass* browser = FrameBrowser(control, method);
  if (browser == nullptr) return 0;
  std::unique_ptr<CEF_FrameClass> frame = PageFrame(*browser, frameName);
  if (frame == nullptr) {
    control.ErrorTrap(-34, method);
    return 0;
  }
  Message request = build(*control.DomMessageFactory);
  if (!request) return 0;
  control.IPCMessageEngine->SendMessage(*frame, *request);
  return request->GetID();
}

using F = CEF_DomMessageFactoryClass;

}  // namespace

std::int32_t CEF_Class::GetDocumentHtml(std::string_view frameName) {
  return Ask(*this, "CEF_Class.GetDocumentHtml", frameName,
             [](F& f) { return f.CreateGetDocumentMarkup(0, -1); });
}

std::int32_t CEF_Class::GetHeadHtml(std::string_view frameName) {
  return Ask(*this, "CEF_Class.GetHeadHtml", frameName,
             [](F& f) { return f.CreateGetHeadMarkup(0, -1); });
}

std::int32_t CEF_Class::GetBodyHtml(std::string_view frameName) {
  return Ask(*this, "CEF_Class.GetBodyHtml", frameName,
             [](F& f) { return f.CreateGetBodyMarkup(0, -1); });
}

std::int32_t CEF_Class::GetTitle(std::string_view frameName) {
  return Ask(*this, "CEF_Class.GetTitle", frameName, [](F& f) { return f.CreateGetTitle(0, -1); });
}

std::int32_t CEF_Class::GetBaseUrl(std::string_view frameName) {
  return Ask(*this, "CEF_Class.GetBaseUrl", frameName,
             [](F& f) { return f.CreateGetBaseUrl(0, -1); });
}

std::int32_t CEF_Class::GetElementHtml(std::string_view elementId, std::string_view frameName) {
  return Ask(*this, "CEF_Class.GetElementHtml", frameName,
             [&](F& f) { return f.CreateGetElementMarkup(elementId, 0, -1); });
}

std::int32_t CEF_Class::GetElementInnerText(std::string_view elementId,
                                            std::string_view frameName) {
  return Ask(*this, "CEF_Class.GetElementInnerText", frameName,
             [&](F& f) { return f.CreateGetElementInnerText(elementId, 0, -1); });
}

std::int32_t CEF_Class::GetElementValue(std::string_view elementId, std::string_view frameName,
                                        int encoding, int codePage) {
  return Ask(*this, "CEF_Class.GetElementValue", frameName,
             [&](F& f) { return f.CreateGetElementValue(elementId, encoding, codePage); });
}

std::int32_t CEF_Class::SetElementValue(std::string_view elementId, std::string_view value,
                                        std::string_view frameName) {
  return Ask(*this, "CEF_Class.SetElementValue", frameName,
             [&](F& f) { return f.CreateSetElementValue(elementId, value, 0, -1); });
}

std::int32_t CEF_Class::GetElementAttributeValue(std::string_view elementId,
                                                 std::string_view attributeName,
                                                 std::string_view frameName) {
  return Ask(*this, "CEF_Class.GetElementAttributeValue", frameName, [&](F& f) {
    return f.CreateGetElementAttributeValue(elementId, attributeName, 0, -1);
  });
}
