// Page scripts: run in a frame without a result (Script), or with a result that comes back as
// a script reply (CallScript), which waits for the page's script engine. Window thread.
#include <memory>

#include "browser/control/frame_browser.h"
#include "browser/control/page_frame.h"

namespace {

// The text without its trailing blanks, read in the encoding and code page.
struct Tagged : Corvex {
  // SetValue comes first and the two tags follow, so they describe the text already stored. The
  // encoding is narrowed to one byte: 257 would be kept as 1.
  Tagged(std::string_view text, int encoding, int codePage) {
    SetValue(Corvex::Clipped(text));
    Encoding = static_cast<std::uint8_t>(encoding);
    CodePage = codePage;
  }
};

std::int32_t RunIn(CEF_FrameClass& frame, const Corvex& script) {
  CEF_StringClass code, address;
  code.SetValue(script);
  frame.Execute_Java_Script(static_cast<const cef_string_t*>(code.GetReference()),
                            static_cast<const cef_string_t*>(address.GetReference()), 0);
  return 0;
}

}  // namespace

std::int32_t CEF_Class::Script(std::string_view script, std::string_view frameName, int encoding,
                               int codePage) {
  return Script(Tagged(script, encoding, codePage), frameName);
}

// A frame that is not there is not reported.
std::int32_t CEF_Class::Script(const Corvex& script, std::string_view frameName) {
  // Unlike the overload by identifier, this one does not test ScriptReady, so it can run scripts
  // before the engine has reported itself.
  CEF_BrowserClass* browser = FrameBrowser(*this, "CEF_Class.Script.3");
  if (browser == nullptr) return 1;
  std::unique_ptr<CEF_FrameClass> frame = PageFrame(*browser, frameName);
  return frame != nullptr ? RunIn(*frame, script) : 1;
}

std::int32_t CEF_Class::Script(std::string_view script, INT64 frameIdentifier, int encoding,
                               int codePage) {
  return Script(Tagged(script, encoding, codePage), frameIdentifier);
}

std::int32_t CEF_Class::Script(const Corvex& script, INT64 frameIdentifier) {
  constexpr std::string_view kMethod = "CEF_Class.Script.2";
  // Readiness is tested before the browser is looked up, so an early call ends with -105 whether
  // or not there is a browser.
  if (ScriptReady == 0) {
    ErrorTrap(-105, kMethod);
    return 1;
  }
  CEF_BrowserClass* browser = FrameBrowser(*this, kMethod);
  if (browser == nullptr) return 1;
  std::unique_ptr<CEF_FrameClass> frame = browser->Get_Frame_ByIdent(frameIdentifier);
  return frame != nullptr ? RunIn(*frame, script) : 1;
}

void CEF_Class::OnScriptReady() { ScriptReady = 1; }

std::int32_t CEF_Class::CallScript(std::string_view script, std::string_view frameName,
                                   int encoding, int codePage) {
  return CallScript(Tagged(script, encoding, codePage), frameName);
}

std::int32_t CEF_Class::CallScript(const Corvex& script, std::string_view frameName) {
  constexpr std::string_view kMethod = "CEF_Class.CallScript";
  // Here 0 means that nothing was sent, whereas Script returns 0 for success and 1 for failure.
  // Callers must not test the two alike.
  if (ScriptReady == 0) {
    ErrorTrap(-105, kMethod);
    return 0;
  }
  CEF_BrowserClass* browser = FrameBrowser(*this, kMethod);
  if (browser == nullptr) return 0;
  std::unique_ptr<CEF_FrameClass> frame = PageFrame(*browser, frameName);
  if (frame == nullptr) {
    // A missing frame is reported here, unlike in Script.
    ErrorTrap(-34, kMethod);
    return 0;
  }
  CEF_ScriptMessageFactoryClass::Message message =
      ScriptMessageFactory->CreateScriptWithCallback(script, 0, -1);
  if (!message) return 0;
  IPCMessageEngine->SendMessage(*frame, *message);
  // The message is still owned here after sending, so its id can be read and returned as the
  // callback id.
  return message->GetID();
}
