#include "platform/cef/webkit/page_request.h"

#include <libsoup/soup.h>

#include <string>

#include "platform/cef/include/cef_string_map.h"
#include "platform/cef/request.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

void AppendHeader(const char* name, const char* value, gpointer map) {
  const std::u16string key = Utf16(name);
  const std::u16string text = Utf16(value);
  cef_string_t key_arg = Borrowed(key);
  cef_string_t text_arg = Borrowed(text);
  cef_string_multimap_append(static_cast<cef_string_multimap_t>(map), &key_arg, &text_arg);
}

std::u16string TakeText(cef_string_userfree_t text) {
  std::u16string out(cef_impl::View(text));
  cef_string_userfree_utf16_free(text);
  return out;
}

}  // namespace

cef_impl::Ref<cef_request_t> RequestFrom(WebKitURIRequest* request, cef_resource_type_t type,
                                         cef_transition_type_t transition) {
  auto made = cef_impl::Ref<cef_request_t>::Adopt(cef_request_create());
  cef_request_t* table = made.get();
  const std::u16string url = Utf16(webkit_uri_request_get_uri(request));
  const char* method = webkit_uri_request_get_http_method(request);
  const std::u16string method_text = Utf16(method != nullptr ? method : "GET");
  cef_string_t url_arg = Borrowed(url);
  cef_string_t method_arg = Borrowed(method_text);
  table->set_url(table, &url_arg);
  table->set_method(table, &method_arg);
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
    cef_string_multimap_t map = cef_string_multimap_alloc();
    soup_message_headers_foreach(headers, &AppendHeader, map);
    table->set_header_map(table, map);
    cef_string_multimap_free(map);
  }
  cef_impl::Request* ours = cef_impl::Request::Ours(table);
  ours->SetResourceType(type);
  ours->SetTransitionType(transition);
  ours->MarkReadOnly();
  return made;
}

glib::Ref<WebKitURIRequest> WebKitRequestFrom(cef_request_t* request) {
  const std::string url = Utf8(TakeText(request->get_url(request)));
  auto made = glib::Ref<WebKitURIRequest>::Adopt(webkit_uri_request_new(url.c_str()));
  SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(made.get());
  if (headers == nullptr) return made;
  cef_string_multimap_t map = cef_string_multimap_alloc();
  request->get_header_map(request, map);
  for (size_t i = 0; i < cef_string_multimap_size(map); ++i) {
    cef_string_t key{}, value{};
    cef_string_multimap_key(map, i, &key);
    cef_string_multimap_value(map, i, &value);
    soup_message_headers_append(headers, Utf8(&key).c_str(), Utf8(&value).c_str());
    cef_string_utf16_clear(&key);
    cef_string_utf16_clear(&value);
  }
  cef_string_multimap_free(map);
  return made;
}

}  // namespace cef_webkit
