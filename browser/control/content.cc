// What the control's browser shows: an address, an HTML text (as a data address), a BLOB or a
// file on disk. Window thread.
#include <string>
#include <utility>

#include "browser/control/cef_class.h"

std::int32_t CEF_Class::Load(std::string_view url, int encoding, int codePage) {
  std::int32_t result = 1;
  if (Corvex::Clipped(url).empty()) {
    result = LoadFromString("", 0, -1);
  } else if (Browser.load() != nullptr) {
    _PendingUrl.clear();
    result = Navigate(url);
  } else if (CreatedBrowser.load() != 0) {
    // Being created: the latest address waits for the browser (it was dropped, so the page of
    // an earlier choice stayed).
    _PendingUrl = url;
  } else {
    _PendingUrl.clear();
    result = CreateBrowser(url, encoding, codePage) == 0 ? 1 : 0;
  }
  _JustReloaded = 1;
  return result;
}

void CEF_Class::LoadPendingUrl() {
  if (_PendingUrl.empty()) return;
  Navigate(std::exchange(_PendingUrl, {}));
}

// The text as a data address: UTF-8, Base64 in one line.
std::int32_t CEF_Class::LoadFromString(const Corvex& html) {
  Corvex text;
  text.SetValue(html);
  if (text.Encoding != Corvex::kUtf8) text.ToUnicode(Corvex::kUtf8, text.CodePage);
  text.Base64Encode(1);
  text.Prepend("data:text/html;charset=utf-8;base64,");
  const std::string url = text.GetValue();
  return HasBrowser() != 0 ? Navigate(url) : Load(url, 0, -1);
}

std::int32_t CEF_Class::LoadFromString(std::string_view html, int encoding, int codePage) {
  Corvex text;
  text.SetValue(html, 1);
  text.Encoding = static_cast<std::uint8_t>(encoding);
  text.CodePage = codePage;
  return LoadFromString(text);
}

std::int32_t CEF_Class::LoadFromBlob(const runtime::Blob* blob, int encoding, int codePage) {
  Corvex text;
  text.FromBlob(blob);
  text.Encoding = static_cast<std::uint8_t>(encoding);
  text.CodePage = codePage;
  return LoadFromString(text);
}

std::int32_t CEF_Class::LoadFromDisk(std::string_view fileName, std::int32_t options) {
  return Load(GetDiskName(fileName, options), 0, -1);
}
