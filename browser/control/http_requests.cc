// HTTP requests of the control: its queues of headers, form fields and cookies, and the texts
// made from them. Window thread.
#include <string>

#include "browser/control/cef_class.h"
#include "browser/control/request_texts.h"
#include "platform/runtime/case.h"
#include "platform/runtime/utf8_cut.h"

namespace {

// The code of a header or cookie refused because HTTP does not allow it.
constexpr int kRefusedByHttp = -121;

constexpr std::size_t kTextField = 255;
constexpr std::size_t kCookieName = 80;

// The text as a fixed field of `width` bytes keeps it: cut, trailing spaces dropped.
std::string Kept(std::string_view text, std::size_t width = kTextField) {
  return std::string(Corvex::Clipped(runtime::CutAtCharacter(text, width)));
}

std::string Key(std::string_view name, std::size_t width = kTextField) {
  return runtime::Upper(Kept(name, width));
}

// The number of the record whose key field holds `key`, 0 when none.
template <typename Record>
std::int32_t FindRecord(runtime::Queue<Record>& queue, std::string Record::*field,
                  std::string_view key) {
  for (std::int32_t n = 1; n <= queue.Records(); ++n) {
    if (queue.At(n).*field == key) return n;
  }
  return 0;
}

template <typename Record>
void DeleteNamed(runtime::Queue<Record>& queue, std::string Record::*field, std::string_view key) {
  if (const std::int32_t n = FindRecord(queue, field, key)) queue.Delete(n);
}

// Reads record `n` into the buffer, or clears the buffer for a new record when `n` is 0.
template <typename Record>
void Take(runtime::Queue<Record>& queue, std::int32_t n) {
  if (n != 0) {
    queue.Get(n);
  } else {
    queue.Buffer = Record{};
  }
}

template <typename Record>
void Keep(runtime::Queue<Record>& queue, std::int32_t n) {
  if (n != 0) {
    queue.Put(n);
  } else {
    queue.Add();
  }
}

// The custom header line without the CR LF that ends it.
std::string WithoutLineEnd(std::string_view header) {
  const std::string_view clipped = Corvex::Clipped(header);
  if (clipped.ends_with("\r\n")) return Kept(clipped.substr(0, clipped.size() - 2));
  return Kept(header);
}

}  // namespace

void CEF_Class::FreeHeaders() {
  if (_Headers) _Headers->Free();
}

void CEF_Class::SetHeader(std::string_view name, std::string_view value) {
  const std::string kept = Kept(name);
  if (kept.empty()) return;
  const std::string keptValue = Kept(value);
  if (!request_texts::IsToken(kept)) {
    ErrorTrap(kRefusedByHttp, "CEF_Class.SetHeader", "a header name must be a token");
    return;
  }
  if (!request_texts::IsHeaderValue(keptValue)) {
    ErrorTrap(kRefusedByHttp, "CEF_Class.SetHeader",
              "the value of " + kept + " holds CR, LF or NUL");
    return;
  }
  const std::int32_t n = FindRecord(*_Headers, &CEF_HeaderQType::UpperName, Key(name));
  Take(*_Headers, n);
  _Headers->Buffer.Name = kept;
  _Headers->Buffer.UpperName = Key(name);
  _Headers->Buffer.Value = keptValue;
  Keep(*_Headers, n);
}

void CEF_Class::DeleteHeader(std::string_view name) {
  if (!Kept(name).empty()) DeleteNamed(*_Headers, &CEF_HeaderQType::UpperName, Key(name));
}

std::string CEF_Class::GetHeader(std::string_view name) {
  if (Kept(name).empty()) return {};
  const std::int32_t n = FindRecord(*_Headers, &CEF_HeaderQType::UpperName, Key(name));
  return n != 0 ? _Headers->At(n).Value : std::string();
}

void CEF_Class::FreeFieldsQueue() {
  if (_FormFields) _FormFields->Free();
}

void CEF_Class::SetFieldValue(std::string_view name, std::string_view value,
                              std::int32_t fileFlag, std::string_view contentType,
                              std::optional<std::string_view> customHeader) {
  if (Kept(name).empty()) return;
  const std::int32_t n = FindRecord(*_FormFields, &CEF_FormFieldQType::UpperName, Key(name));
  Take(*_FormFields, n);
  CEF_FormFieldQType& field = _FormFields->Buffer;
  field.Name = Kept(name);
  field.UpperName = Key(name);
  if (!field.Value) field.Value = std::make_shared<Corvex>();
  field.Value->SetValue(value, 1);
  field.FieldIsFileName = fileFlag;
  field.ContentType = Kept(contentType);
  if (customHeader) field.CustomHeader = WithoutLineEnd(*customHeader);
  Keep(*_FormFields, n);
}

void CEF_Class::DeleteFieldValue(std::string_view name) {
  if (!Kept(name).empty()) DeleteNamed(*_FormFields, &CEF_FormFieldQType::UpperName, Key(name));
}

std::string CEF_Class::GetFieldValue(std::string_view name) {
  if (Kept(name).empty()) return {};
  const std::int32_t n = FindRecord(*_FormFields, &CEF_FormFieldQType::UpperName, Key(name));
  if (n == 0 || !_FormFields->At(n).Value) return {};
  return std::string(Corvex::Clipped(_FormFields->At(n).Value->UsedBytes()));
}

void CEF_Class::FreeCookies() {
  if (_CookieQueue) _CookieQueue->Free();
}

// The name is cleaned before it is upper-cased, so "\n" goes in either case.
void CEF_Class::SetCookie(std::string_view name, std::string_view value) {
  if (name.empty()) return;
  const std::string key =
      Key(request_texts::CookieCleaned(Corvex::Clipped(name)), kCookieName);
  const std::string cleaned = request_texts::CookieCleaned(Corvex::Clipped(value));
  if (!request_texts::IsToken(key)) {
    ErrorTrap(kRefusedByHttp, "CEF_Class.SetCookie", "a cookie name must be a token");
    return;
  }
  if (!request_texts::IsCookieValue(cleaned)) {
    ErrorTrap(kRefusedByHttp, "CEF_Class.SetCookie",
              "the value of " + key + " holds a character a cookie may not");
    return;
  }
  const std::int32_t n = FindRecord(*_CookieQueue, &CEF_CookieQType::Name, key);
  Take(*_CookieQueue, n);
  CEF_CookieQType& cookie = _CookieQueue->Buffer;
  cookie.Name = key;
  if (!cookie.Value) cookie.Value = std::make_shared<Corvex>();
  if (!cookie.Path) cookie.Path = std::make_shared<Corvex>();
  cookie.Value->SetValue(cleaned);
  Keep(*_CookieQueue, n);
}

void CEF_Class::DeleteCookie(std::string_view name) {
  if (!name.empty()) DeleteNamed(*_CookieQueue, &CEF_CookieQType::Name, Key(name, kCookieName));
}

void CEF_Class::_MakeCookies(Corvex& target) {
  std::string text;
  for (std::int32_t n = 1; n <= _CookieQueue->Records(); ++n) {
    const CEF_CookieQType& cookie = _CookieQueue->At(n);
    const std::string_view name = Corvex::Clipped(cookie.Name);
    const std::string_view value = cookie.Value ? Corvex::Clipped(cookie.Value->UsedBytes()) : "";
    if (!request_texts::IsToken(name) || !request_texts::IsCookieValue(value)) continue;
    text += std::string(name) + "=" + std::string(value) + ";";
  }
  target.SetValue(text);
}

// Data that does not end in "&" is kept apart from the first field by one.
void CEF_Class::MakeDataString(Corvex& target) {
  std::string text(target.UsedBytes());
  if (!text.empty() && !text.ends_with('&') && _FormFields->Records() > 0) text += '&';
  for (std::int32_t n = 1; n <= _FormFields->Records(); ++n) {
    const CEF_FormFieldQType& field = _FormFields->At(n);
    text += request_texts::FormPair(Corvex::Clipped(field.Name),
                                    field.Value ? field.Value->UsedBytes() : std::string_view());
    text += '&';
  }
  if (text.ends_with('&')) text.pop_back();
  target.SetValue(text);
}
