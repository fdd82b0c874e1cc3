// The link between a browser's view and its page side: the view's page channel (page_channel.h),
// made with the view before its first load and kept as long as the web view lives. What the page
// side sends reaches the browser: process messages its client's on_process_message_received, the
// main frame's id the browser's facts, console messages the display handler, and each request of
// the page the resource-request handler while the request waits (resource_requests.h). GUI
// thread only.
#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>

#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

class BrowserView;

void ConnectPageLink(BrowserView& view);
// Sends `message` to a frame (0: the main frame) of the view's page through its link; false when
// the view has none or the frame is not known (the message is released then).
bool SendToPage(WebKitWebView* view, std::uint64_t frame_id,
                cef_impl::Ref<cef_process_message_t> message);

}  // namespace cef_webkit
