// The process's request context, which every browser shares (WebKit's web context of the moment,
// web_context.h): its scheme handler factories are the process's table (scheme_factories.h), and
// clearing its HTTP credentials renews the web context. Its preferences, website and content
// settings, cookie manager object, media router and host resolution answer their neutral value
// (WebKit keeps none of them per context), and the callbacks they are given are released.
// Completion callbacks run on the GUI thread, after the call returned. Any thread.
#pragma once

#include "platform/cef/include/cef_request_context.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

// A new reference to the process's request context.
cef_impl::Ref<cef_request_context_t> GlobalRequestContext();

}  // namespace cef_webkit
