// The page's requests as the resource-request handler sees them. Each request of a view's page
// reaches on_before_resource_load, on our IO thread, while it waits in the page (the page side's
// request hook, page_link.h; the GUI thread's loop runs meanwhile), with its method, address and headers, and the body of a form the page posts
// (empty post data otherwise: the page side cannot read other bodies). The handler may change
// the address and the headers, cancel the request, or hold it and answer through its callback
// while the page waits (at most the page module's timeout; then the request goes on unchanged).
// The method cannot change (WebKit's request has no setter for it). Cookies in a Cookie header
// the handler sets go into WebKit's cookie manager for the request's address (WebKit drops a
// Cookie header on a request), so they stay for later requests too.
//
// WebKit's resource objects then tell the handler the redirections, the response and the end of
// each load (on_resource_redirect, on_resource_response, on_resource_load_complete) with the
// status WebKit got; a new address given there, or an answer asking to send the request again,
// is not taken (WebKit cannot). GUI thread.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/cef/page_messages.h"

namespace cef_webkit {

class BrowserView;

// How long a page's request waits for the program's answer before it goes on unchanged (the page
// module is told so), and how much of that the layer leaves for the answer's way back.
inline constexpr int kRequestHookTimeoutMs = 5000;
inline constexpr int kRequestHookMarginMs = 500;

// The answer to one request of the page of the browser `browser`.
cef_page_messages::RequestAnswer AnswerPageRequest(int browser,
                                                   const cef_page_messages::RequestQuery& query);
void ConnectResourceEvents(BrowserView& view);
// The view shows the layer's own answer for `url` next (own_requests.h): the handler heard of
// its request already, so the page side's question about it and its resource events are not
// passed on.
void ExpectShownAnswer(WebKitWebView* view, std::string url);

}  // namespace cef_webkit
