/*
 * Binds the wrapper to a CEF response and hands it a converted MIME type.
 */
#include "browser/core/http_response.h"

#include "browser/core/cef_string.h"

std::uint8_t CEF_ResponseClass::Init(void* address) {
  return InitTable(address, {-108, "Response"});
}

void CEF_ResponseClass::set_mimeType(const Corvex& mimeType) {
  // Must stay alive until the call returns, which reads its buffer.
  CEF_StringClass text;
  text.SetValue(mimeType);
  Call(Label<"set_mimeType">(), &cef_response_t::set_mime_type,
       static_cast<const cef_string_t*>(text.GetReference()));
}
