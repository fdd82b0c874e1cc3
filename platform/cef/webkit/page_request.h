// The C API's request for a WebKit request: address, method, headers; read-only, as a callback
// receives it. And the other way, a WebKit request to load from the C API's request.
#pragma once

#include <webkit2/webkit2.h>

#include "platform/cef/include/cef_request.h"
#include "platform/cef/ref_counted.h"
#include "platform/glib/ref.h"

namespace cef_webkit {

cef_impl::Ref<cef_request_t> RequestFrom(WebKitURIRequest* request, cef_resource_type_t type,
                                         cef_transition_type_t transition);
// The address and headers: WebKit cannot load a request with another method or a body.
glib::Ref<WebKitURIRequest> WebKitRequestFrom(cef_request_t* request);

}  // namespace cef_webkit
