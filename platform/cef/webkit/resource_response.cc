/*
 * Turns an answer of the request runner, or WebKit's own response, into the read-only
 * cef_response_t that handlers are given. Each ResponseOf form first gathers what it knows in a
 * plain Facts value, and Make alone creates and fills the C object. What a source lacks keeps its
 * default in Facts, so it reaches the handler as 0 or empty text.
 */
#include "platform/cef/webkit/resource_response.h"

#include <libsoup/soup.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/cef/response.h"
#include "platform/cef/webkit/header_maps.h"
#include "platform/cef/webkit/page_request.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

struct Facts {
  cef_errorcode_t error = ERR_NONE;
  int status = 0;
  std::string status_text;
  std::string mime_type;
  std::string charset;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
};

void Set(cef_response_t* response,
         void(CEF_CALLBACK* cef_response_t::*member)(cef_response_t*, const cef_string_t*),
         const std::string& text) {
  // Must live until the setter returns, since arg only points into it.
  const std::u16string utf16 = Utf16(text.c_str());
  cef_string_t arg = Borrowed(utf16);
  (response->*member)(response, &arg);
}

cef_impl::Ref<cef_response_t> Make(const Facts& facts) {
  auto made = cef_impl::Ref<cef_response_t>::Adopt(cef_response_create());
  cef_response_t* r = made.get();
  r->set_error(r, facts.error);
  r->set_status(r, facts.status);
  Set(r, &cef_response_t::set_status_text, facts.status_text);
  Set(r, &cef_response_t::set_mime_type, facts.mime_type);
  Set(r, &cef_response_t::set_charset, facts.charset);
  Set(r, &cef_response_t::set_url, facts.url);
  cef_string_multimap_t map = NewHeaderMap(facts.headers);
  // The map stays ours, so it is freed here once the setter has read it.
  r->set_header_map(r, map);
  cef_string_multimap_free(map);
  // Comes after the last setter, because a read-only response takes no more changes.
  cef_impl::Response::Ours(r)->MarkReadOnly();
  return made;
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

cef_impl::Ref<cef_response_t> ResponseOf(const RequestAnswer& answer) {
  Facts facts;
  facts.error = answer.error;
  facts.status = answer.status;
  facts.status_text = answer.status_text;
  facts.mime_type = answer.mime_type;
  facts.charset = answer.charset;
  facts.url = answer.url;
  facts.headers = answer.headers;
  return Make(facts);
}

cef_impl::Ref<cef_response_t> ResponseOf(WebKitURIResponse* response, cef_errorcode_t error) {
  Facts facts;
  facts.error = error;
  if (response != nullptr) {
    facts.status = static_cast<int>(webkit_uri_response_get_status_code(response));
    facts.mime_type = Text(webkit_uri_response_get_mime_type(response));
    facts.url = Text(webkit_uri_response_get_uri(response));
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    facts.headers = HeadersOf(headers);
    GHashTable* params = nullptr;
    if (headers != nullptr && soup_message_headers_get_content_type(headers, &params) != nullptr) {
      // For "text/html; charset=utf-8" this gives "utf-8"; a missing parameter looks up as null,
      // which Text makes empty. Text copies, so the table can be destroyed next.
      facts.charset = Text(static_cast<const char*>(g_hash_table_lookup(params, "charset")));
      g_hash_table_destroy(params);
    }
  }
  return Make(facts);
}

}  // namespace cef_webkit
