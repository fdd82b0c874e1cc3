// Opening a browser on the GUI thread: its window, its view in the web context, its browser
// object and the life-span handler's on_after_created; the page loads from there.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_client.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/browser_records.h"
#include "platform/glib/ref.h"

namespace cef_webkit {

struct BrowserSpec {
  WindowInfoCopy window_info;
  BrowserSettingsCopy settings;
  cef_impl::Ref<cef_client_t> client;
  std::u16string url;  // empty: nothing is loaded
  // A popup: the view WebKit made for it, its opener, and a window shown once WebKit is ready.
  bool popup = false;
  glib::Ref<WebKitWebView> view;
  int opener_id = 0;
  cef_window_handle_t opener_window = 0;
};

// GUI thread. The new browser, or none when the browser side is not running or the parent
// window is gone (the client's reference goes back then).
cef_impl::Ref<cef_browser_t> OpenBrowser(BrowserSpec spec);

}  // namespace cef_webkit
