// HTTP requests of the control: its queues of headers, form fields and cookies, and which
// request is its own scripted one.
#include "browser/control/cef_class.h"

void CEF_Class::FreeHeaders() {
  if (_Headers) _Headers->Free();
}

void CEF_Class::FreeFieldsQueue() {
  if (_FormFields) _FormFields->Free();
}

void CEF_Class::FreeCookies() {
  if (_CookieQueue) _CookieQueue->Free();
}

void CEF_Class::MarkOwnPost(std::string_view url, std::string_view method) {
  _OwnPostUrl = std::string(url);
  _OwnPostMethod = std::string(method);
  _OwnPost = 1;
}

bool CEF_Class::IsOwnPost(CEF_RequestClass& request) {
  Corvex url, method;
  request.Get_Url(url);
  request.Get_Method(method);
  return url.GetValue() == _OwnPostUrl && method.GetValue() == _OwnPostMethod;
}

void CEF_Class::UpdateHeaders(CEF_EA_BeforeResourceLoadEventArgsClass&) {}
