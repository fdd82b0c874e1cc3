/*
 * Binds the resume callbacks to the tables CEF passes in and sends login texts on as CEF strings.
 */
#include "browser/core/continue_callbacks.h"

#include "browser/core/cef_string.h"
#include "browser/core/used_bytes.h"

std::uint8_t CEF_CallbackClass::Init(void* address) {
  return InitTable(address, {-110, "Callback", true});
}

std::uint8_t CEF_AuthCallbackClass::Init(void* address) {
  return InitTable(address, {-104, "AuthCallback", true});
}

// Going through Corvex avoids the text overload of SetValue, which strips trailing spaces: a
// password "ab " keeps its space. Both strings live until Call has returned.
void CEF_AuthCallbackClass::cont(std::string_view userName, std::string_view password) {
  CEF_StringClass user, secret;
  user.SetValue(Corvex(userName));
  secret.SetValue(Corvex(password));
  Call(Label<"cont">(), &cef_auth_callback_t::cont,
       static_cast<const cef_string_t*>(user.GetReference()),
       static_cast<const cef_string_t*>(secret.GetReference()));
}

void CEF_AuthCallbackClass::cont(const Corvex& userName, const Corvex& password) {
  cont(UsedBytes(userName), UsedBytes(password));
}

std::uint8_t CEF_BeforeDownloadCallbackClass::Init(void* address) {
  return InitTable(address, {-90, "BeforeDownloadCallback", true});
}
