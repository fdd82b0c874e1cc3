// The start of the page side in a web process: WebKit loads the page module, whose entry point
// hands its render-process handler here. From then on every page the process makes becomes a
// Page, every clearing of a frame's window in the page's main world reaches its Page, and the
// script-value creators make values of the page side. Main thread of the web process.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <cstdint>

#include "platform/cef/include/cef_render_process_handler.h"
#include "platform/cef/page_messages.h"
#include "platform/cef/ref_counted.h"

namespace cef_page {

// Once per process, from the module's entry point; `user_data` is what the browser side gave
// the web context (ModuleSettings), or null. Calls on_web_kit_initialized.
void StartPageExtension(WebKitWebExtension* extension, GVariant* user_data,
                        cef_impl::Ref<cef_render_process_handler_t> handler);

// The page of the process with WebKit's page id, or nullptr.
WebKitWebPage* PageById(std::uint64_t id);

// The settings read at the start (the defaults before it).
const cef_page_messages::ModuleSettings& ModuleSettings();

}  // namespace cef_page
