/*
 * Builds the API's request objects from plain facts, or from a WebKit request whose facts
 * RequestFrom gathers first. MakeRequest fills in address, method, headers and body through the
 * public function table, then uses the implementation object for the identifier, types and
 * read-only mark. The read-only marks come after the filling, since a read-only object is not
 * meant to be changed.
 */
#include "platform/cef/webkit/page_request.h"

#include <libsoup/soup.h>

#include <atomic>

#include "platform/cef/request.h"
#include "platform/cef/webkit/header_maps.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

// The setter is chosen by member pointer. `utf16` must outlive the call, as the argument only
// borrows its characters.
void Set(cef_request_t* request, void(CEF_CALLBACK* cef_request_t::*member)(cef_request_t*,
                                                                           const cef_string_t*),
         const std::string& text) {
  const std::u16string utf16 = Utf16(text.c_str());
  cef_string_t arg = Borrowed(utf16);
  (request->*member)(request, &arg);
}

}  // namespace

// One counter serves the whole process and is atomic, so threads never draw the same number. It
// starts at 1, so 0 can mean "not numbered yet", which LoadOwnRequest tests for.
std::uint64_t NextRequestIdentifier() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

cef_impl::Ref<cef_request_t> MakeRequest(const RequestFacts& facts) {
  auto made = cef_impl::Ref<cef_request_t>::Adopt(cef_request_create());
  cef_request_t* table = made.get();
  Set(table, &cef_request_t::set_url, facts.url);
  Set(table, &cef_request_t::set_method, facts.method);
  cef_string_multimap_t map = NewHeaderMap(facts.headers);
  table->set_header_map(table, map);
  // The map remains this function's own after set_header_map, so it is freed here.
  cef_string_multimap_free(map);
  if (facts.body) {
    cef_post_data_element_t* element = cef_post_data_element_create();
    element->set_to_bytes(element, facts.body->size(), facts.body->data());
    auto* body = cef_impl::PostData::Ours(cef_post_data_create());
    // add_element takes over the element's reference; the pointer stays usable below because the
    // body now holds the element.
    body->table()->add_element(body->table(), element);
    if (facts.read_only) {
      cef_impl::PostDataElement::Ours(element)->MarkReadOnly();
      body->MarkReadOnly();
    }
    // Leak passes the body's only reference on to the request.
    table->set_post_data(table, body->Leak());
  }
  cef_impl::Request* ours = cef_impl::Request::Ours(table);
  ours->SetIdentifier(NextRequestIdentifier());
  ours->SetResourceType(facts.type);
  ours->SetTransitionType(facts.transition);
  if (facts.read_only) ours->MarkReadOnly();
  return made;
}

std::vector<std::pair<std::string, std::string>> HeadersOf(SoupMessageHeaders* headers) {
  std::vector<std::pair<std::string, std::string>> list;
  // WebKit has no header list for a request that is not HTTP; the result is then empty.
  if (headers == nullptr) return list;
  // Called once per header value, so a name sent twice gives two pairs in the list, in order.
  soup_message_headers_foreach(
      headers,
      [](const char* name, const char* value, gpointer out) {
        static_cast<std::vector<std::pair<std::string, std::string>>*>(out)->emplace_back(name,
                                                                                         value);
      },
      &list);
  return list;
}

// No body is set here, so the request has no post data. Each call draws a new identifier, even for
// the same WebKit request.
cef_impl::Ref<cef_request_t> RequestFrom(WebKitURIRequest* request, cef_resource_type_t type,
                                         cef_transition_type_t transition) {
  RequestFacts facts;
  const char* url = webkit_uri_request_get_uri(request);
  facts.url = url != nullptr ? url : "";
  if (const char* method = webkit_uri_request_get_http_method(request)) facts.method = method;
  facts.headers = HeadersOf(webkit_uri_request_get_http_headers(request));
  facts.type = type;
  facts.transition = transition;
  return MakeRequest(facts);
}

}  // namespace cef_webkit
