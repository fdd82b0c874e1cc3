// The C API's request for a request WebKit or the page makes: address, method, headers, the body
// when the layer knows it, and a process-wide identifier. Read-only where a callback may only
// read it.
#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_request.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

struct RequestFacts {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;  // in their order
  std::optional<std::string> body;                           // none: no post data
  cef_resource_type_t type = RT_SUB_RESOURCE;
  cef_transition_type_t transition = TT_EXPLICIT;
  bool read_only = true;
};

// A new identifier for a request, unique in the process.
std::uint64_t NextRequestIdentifier();
cef_impl::Ref<cef_request_t> MakeRequest(const RequestFacts& facts);
// The headers of a WebKit request, in their order.
std::vector<std::pair<std::string, std::string>> HeadersOf(SoupMessageHeaders* headers);
cef_impl::Ref<cef_request_t> RequestFrom(WebKitURIRequest* request, cef_resource_type_t type,
                                         cef_transition_type_t transition);

}  // namespace cef_webkit
