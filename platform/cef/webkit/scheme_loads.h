// The requests of the custom schemes, answered by the program's resource handlers. WebKit asks
// on the GUI thread; on our IO thread the client's resource-request handler (get_resource_handler)
// or else the scheme's factory gives a handler, and the handler's open, response headers, reads
// and cancel run there too. WebKit gets a response with the handler's status, MIME type and
// headers, whose body is read from the handler as WebKit reads it. A request for one byte range
// that the handler answers whole (200) gets the range (206): the handler skips to its start,
// and a handler that cannot skip there refuses it (416). A request nothing answers, and a handler
// that does not open, fails or is cancelled, ends the load with an error; the handler is
// released once.
#pragma once

#include <webkit2/webkit2.h>

namespace cef_webkit {

// WebKit's callback for a custom scheme (webkit_web_context_register_uri_scheme). GUI thread.
void AnswerSchemeRequest(WebKitURISchemeRequest* request, gpointer);

}  // namespace cef_webkit
