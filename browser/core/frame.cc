/*
 * Attaches the wrapper to a CEF frame and requests its text or source through a visitor.
 */
#include "browser/core/frame.h"

#include <string>

std::uint8_t CEF_FrameClass::Init(void* address) {
  return InitTable(address, {-98, "Frame", true});
}

void CEF_FrameClass::Get_Text(CEF_StringVisitorClass& visitor) {
  Wrapped(Label<"Get_Text">(), 0, [&] {
    // NewReference is called inside the lambda, so no reference is made when Wrapped skips it.
    Call(Label<"Get_Text">(), &cef_frame_t::get_text, visitor.NewReference());
    return 0;
  });
}

void CEF_FrameClass::Get_Source(CEF_StringVisitorClass& visitor) {
  Wrapped(Label<"Get_Source">(), 0, [&] {
    Call(Label<"Get_Source">(), &cef_frame_t::get_source, visitor.NewReference());
    return 0;
  });
}
