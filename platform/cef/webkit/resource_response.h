// The C API's read-only response for what came back: an answer of the request runner, or the
// response WebKit had for a resource (none yet: status 0 with the error given).
#pragma once

#include <webkit2/webkit2.h>

#include "platform/cef/include/cef_response.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/request_runner.h"

namespace cef_webkit {

cef_impl::Ref<cef_response_t> ResponseOf(const RequestAnswer& answer);
cef_impl::Ref<cef_response_t> ResponseOf(WebKitURIResponse* response,
                                         cef_errorcode_t error = ERR_NONE);

}  // namespace cef_webkit
