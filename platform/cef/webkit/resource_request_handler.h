// The client's resource-request handler for one request: the request handler's
// get_resource_request_handler, asked with the browser, frame and request (each with a new
// reference for the callee). Any thread.
#pragma once

#include <string_view>

#include "platform/cef/include/cef_client.h"
#include "platform/cef/include/cef_request_handler.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

class BrowserView;

// Who asks about a request: the browser's client, the browser and its main frame.
struct RequestScope {
  cef_impl::Ref<cef_client_t> client;  // none once the browser closed
  cef_impl::Ref<cef_browser_t> browser;
  cef_impl::Ref<cef_frame_t> frame;
};
// GUI thread; the scope may then be used on any thread.
RequestScope ScopeOf(BrowserView& view);

// Empty when there is no client, no request handler or no resource-request handler.
cef_impl::Ref<cef_resource_request_handler_t> ResourceRequestHandlerFor(
    const RequestScope& scope, cef_request_t* request, bool is_navigation,
    std::u16string_view initiator = {});

}  // namespace cef_webkit
