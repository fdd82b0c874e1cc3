// A request the program loads into a browser (a frame's load_request). WebKit can send neither
// its method nor its body (a WebKit request has no setter for them), so the layer runs it: the
// resource-request handler's on_before_resource_load sees it first, on the IO thread, and may
// change it, hold it (continue later) or cancel it; then it goes out through the request runner
// exactly as it is then (method, headers, body byte for byte, the browser's cookies and the
// request's own Cookie header), and the answer is shown in the view under the address answered
// (webkit_web_view_load_bytes), with the answer's status at the load's end. The handler hears the
// response and the end of the load; a request that fails shows nothing and ends in the load
// handler's on_load_error. GUI thread.
#pragma once

#include "platform/cef/include/cef_request.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

class BrowserView;

void LoadOwnRequest(BrowserView& view, cef_impl::Ref<cef_request_t> request);

}  // namespace cef_webkit
