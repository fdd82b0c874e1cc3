/*
 * Resolves a frame by name: a blank name gives the main frame, another goes to Get_Frame as a CEF
 * string, and a failed Adopt gives none.
 */
#include "browser/control/page_frame.h"

#include "browser/core/cef_string.h"

std::unique_ptr<CEF_FrameClass> PageFrame(CEF_BrowserClass& browser, std::string_view name) {
  if (Corvex::Clipped(name).empty()) return browser.Get_Main_Frame();
  CEF_StringClass text;
  text.SetValue(name, Corvex::kAnsi, -1);
  auto frame = std::make_unique<CEF_FrameClass>();
  if (!frame->Adopt(browser.Get_Frame(static_cast<const cef_string_t*>(text.GetReference())))) {
    return nullptr;
  }
  return frame;
}
