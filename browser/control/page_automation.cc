// Driving a page's elements chosen by CSS selector: one generated statement per call, run with
// Script; and downloads the browser starts. Window thread.
//
// Every text goes into the statement as a string literal of its own characters (the selector
// keeps its double quotes: a rewrite to single quotes would break a selector whose quoted value
// holds an apostrophe), so no value can end its literal or add a statement.
#include <memory>
#include <string>

#include "browser/control/frame_browser.h"
#include "browser/control/script_literal.h"

namespace {

// The first match, or the match at `index` of all matches.
std::string Element(const std::string& selector, const std::int32_t* index) {
  if (index == nullptr) return "document.querySelector(" + selector + ")";
  return "document.querySelectorAll(" + selector + ")[" + std::to_string(*index) + "]";
}

std::string Ansi(std::string_view text) {
  return JavaScriptLiteral(Corvex::Clipped(text), Corvex::kAnsi, -1);
}

// A new Event of the name dispatched on the element.
std::int32_t Dispatch(CEF_Class& control, std::string_view selector, std::string_view eventName,
                      const std::int32_t* index, std::string_view frameName) {
  selector = Corvex::Clipped(selector);
  if (selector.empty()) return 1;
  return control.Script(
      Element(Ansi(selector), index) + ".dispatchEvent(new Event(" + Ansi(eventName) + "));",
      frameName, Corvex::kAnsi, -1);
}

}  // namespace

std::int32_t CEF_Class::SetValue(std::string_view selector, std::string_view value, int encoding,
                                 int codePage) {
  return SetValue(selector, -1, value, {}, encoding, codePage);
}

std::int32_t CEF_Class::SetValue(std::string_view selector, std::int32_t index,
                                 std::string_view value, std::string_view frameName, int encoding,
                                 int codePage) {
  selector = Corvex::Clipped(selector);
  if (selector.empty()) return 1;
  const std::string statement =
      Element(JavaScriptLiteral(selector, encoding, codePage), index >= 0 ? &index : nullptr) +
      ".value = " + JavaScriptLiteral(Corvex::Clipped(value), encoding, codePage) + ";";
  return Script(statement, frameName, Corvex::kAnsi, -1);
}

std::int32_t CEF_Class::Click(std::string_view selector, std::string_view frameName) {
  selector = Corvex::Clipped(selector);
  if (selector.empty()) return 1;
  return Script(Element(Ansi(selector), nullptr) + ".click();", frameName, Corvex::kAnsi, -1);
}

std::int32_t CEF_Class::Click(const Corvex& selector, std::string_view frameName) {
  if (selector.UsedBytes().empty()) return 1;
  return Script(Element(JavaScriptLiteral(selector), nullptr) + ".click();", frameName,
                Corvex::kAnsi, -1);
}

std::int32_t CEF_Class::Event(std::string_view selector, std::string_view eventName) {
  return Dispatch(*this, selector, eventName, nullptr, {});
}

std::int32_t CEF_Class::Event(std::string_view selector, std::string_view eventName,
                              std::int32_t index, std::string_view frameName) {
  return Dispatch(*this, selector, eventName, &index, frameName);
}

std::int32_t CEF_Class::PostEvent(std::string_view selector, std::string_view eventName) {
  return Event(selector, eventName);
}

std::int32_t CEF_Class::PostEvent(std::string_view selector, std::string_view eventName,
                                  std::int32_t index, std::string_view frameName) {
  return Event(selector, eventName, index, frameName);
}

void CEF_Class::StartDownload(std::string_view url) {
  constexpr std::string_view kMethod = "CEF_Class.StartDownload";
  if (Initialized == 0) {
    ErrorTrap(-1, kMethod);
    return;
  }
  CEF_BrowserClass* browser = FrameBrowser(*this, kMethod);
  if (browser == nullptr) return;
  std::unique_ptr<CEF_BrowserHostClass> host = browser->Get_Host();
  if (host != nullptr && host->IsInitialized() != 0) host->start_download(url);
}
