// Content and navigation: loading an address or an HTML text into the control's browser.
#include "browser/control/cef_class.h"

std::int32_t CEF_Class::Load(std::string_view url, int encoding, int codePage) {
  std::int32_t result;
  if (url.find_first_not_of(' ') == std::string_view::npos) {
    result = LoadFromString("", 0, -1);
  } else if (Browser.load() == nullptr) {
    result = CreateBrowser(url, encoding, codePage) == 0 ? 1 : 0;
  } else {
    result = Navigate(url);
  }
  _JustReloaded = 1;
  return result;
}

// The text as a data address: UTF-8, Base64 in one line.
std::int32_t CEF_Class::LoadFromString(std::string_view html, int encoding, int codePage) {
  Corvex text;
  text.SetValue(html);
  text.Encoding = static_cast<std::uint8_t>(encoding);
  text.CodePage = codePage;
  if (encoding != 1) text.ToUnicode(1, codePage);
  text.Base64Encode(1);
  text.Prepend("data:text/html;charset=utf-8;base64,");
  const std::string url = text.GetValue();
  if (Browser.load() == nullptr) return CreateBrowser(url, 0, -1) == 0 ? 1 : 0;
  return Navigate(url);
}

std::int32_t CEF_Class::UpdateHtml() { return 0; }
