/*
 * Carries out operations on one CEF browser and wraps the frames and the host that come back.
 * Frame lookups share one path: Operation fetches the reference, Frame moves it into a new
 * wrapper, and a wrapper that could not adopt it is dropped, leaving the caller with null.
 * Identifiers are text on CEF's side and 64-bit numbers on the caller's, so listing parses them
 * and lookup formats them.
 */
#include "browser/core/browser.h"

#include <charconv>
#include <string>

namespace {

// A frame identifier's text: the decimal digits of a 64-bit number, nothing else.
bool ParseIdentifier(const std::string& text, std::uint64_t& bits) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, bits);
  // from_chars stops at the first non-digit, so "12a" parses as 12 and only the end test refuses
  // it. A number above 2^64-1 sets the error.
  return !text.empty() && error == std::errc() && at == end;
}

}  // namespace

CEF_BrowserClass::CEF_BrowserClass() { Log("!!CONSTRUCT BROWSER"); }

CEF_BrowserClass::~CEF_BrowserClass() {
  if (Logging()) Log("!!DESTRUCT BROWSER. inited =" + std::to_string(Inited.load()));
}

std::uint8_t CEF_BrowserClass::Init(void* address) {
  if (Inited == 0) Log("!!INIT BROWSER");
  return InitTable(address, {-19, "Browser", true});
}

void CEF_BrowserClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

void CEF_BrowserClass::Kill(std::uint8_t leaveReferences) {
  // Traced before the base class's Kill, so the line shows the state and address as they were.
  if (Logging()) {
    Log("!!Killing BROWSER " + std::to_string(Inited.load()) + " " +
        std::to_string(reinterpret_cast<std::uintptr_t>(ObjectAddress)));
  }
  CEF_WrappedTableClass::Kill(leaveReferences);
}

std::unique_ptr<CEF_FrameClass> CEF_BrowserClass::Frame(CefRef<cef_frame_t> frame) {
  auto wrapper = std::make_unique<CEF_FrameClass>();
  return wrapper->Adopt(std::move(frame)) ? std::move(wrapper) : nullptr;
}

std::unique_ptr<CEF_FrameClass> CEF_BrowserClass::Get_Main_Frame() {
  return Frame(Operation(Label<"Get_Main_Frame">(), &cef_browser_t::get_main_frame));
}

std::unique_ptr<CEF_FrameClass> CEF_BrowserClass::Get_Focused_Frame() {
  return Frame(Operation(Label<"Get_Focused_Frame">(), &cef_browser_t::get_focused_frame));
}

std::unique_ptr<CEF_FrameClass> CEF_BrowserClass::Get_Frame_ByIdent(INT64 identifier) {
  // A named local, so the string stays alive for the whole call that is given its address.
  CEF_StringClass text;
  text.SetValue(std::to_string(identifier.Bits()), Corvex::kAnsi, -1);
  return Frame(Operation(Label<"Get_Frame_ByIdent">(), &cef_browser_t::get_frame_by_identifier,
                         static_cast<const cef_string_t*>(text.GetReference())));
}

void CEF_BrowserClass::Get_Frame_Identifiers(runtime::Queue<CefFrameIdentifierQType>& identifiers) {
  CEF_StringListClass list;
  Wrapped(Label<"Get_Frame_Identifiers">(), 0, [&] {
    Call(Label<"Get_Frame_Identifiers">(), &cef_browser_t::get_frame_identifiers,
         list.GetReference());
    for (int i = 0; i < list.GetCount(); ++i) {
      std::string text = list.GetValue(i);
      std::uint64_t bits = 0;
      // A bad entry is skipped rather than ending the loop, so the queue may gain fewer records
      // than the list has entries.
      if (!ParseIdentifier(text, bits)) {
        Log("frame identifier is not a number: " + text);
        continue;
      }
      identifiers.Buffer.FrameIdentifier = INT64::FromBits(bits);
      identifiers.Add();
    }
    return 0;
  });
}

std::unique_ptr<CEF_BrowserHostClass> CEF_BrowserClass::Get_Host() {
  return Wrapped(Label<"Get_Host">(), std::unique_ptr<CEF_BrowserHostClass>(), [&] {
    auto host = std::make_unique<CEF_BrowserHostClass>();
    // Unlike in Frame, the result of Adopt is not tested, so a null host still yields a wrapper.
    host->Adopt(Operation(Label<"Get_Host">(), &cef_browser_t::get_host));
    return host;
  });
}
