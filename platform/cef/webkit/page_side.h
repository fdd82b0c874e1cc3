// The seam to the page transport (page_channel, frame_table): what it plugs into the browser side
// (the hooks), and what the browser side offers it. Everything here is GUI thread only.
#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>

#include "platform/cef/include/cef_process_id.h"
#include "platform/cef/include/cef_process_message.h"

namespace cef_webkit {

struct PageSideHooks {
  // The web context was made: the page module's start-up data can be set on it.
  void (*context_created)(WebKitWebContext* context) = nullptr;
  // A browser's view opened, or is about to close.
  void (*view_opened)(WebKitWebView* view, int browser_identifier) = nullptr;
  void (*view_closing)(WebKitWebView* view) = nullptr;
  // Sends `message` (one reference, taken over also on failure) to the frame `frame_id` of the
  // view's page; false when it could not be sent.
  bool (*send_process_message)(WebKitWebView* view, std::uint64_t frame_id,
                               cef_process_message_t* message) = nullptr;
};

// The hooks called from now on; answers those installed before. Install before the first
// browser opens.
PageSideHooks InstallPageSideHooks(const PageSideHooks& hooks);
PageSideHooks CurrentPageSideHooks();

// A process message from the page of `view` (one reference, taken over): the client's
// on_process_message_received with the browser and the frame. Answers whether it was handled;
// false when the view is no open browser's.
bool DeliverProcessMessage(WebKitWebView* view, std::uint64_t frame_id,
                           cef_process_message_t* message);
// The page side reports the identifier of the view's main frame.
void SetMainFrameIdentifier(WebKitWebView* view, std::uint64_t frame_id);

}  // namespace cef_webkit
