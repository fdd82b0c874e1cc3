// The process's web context and what every view made in it shares: the website data manager's
// folders, the custom schemes, the page-process module and what it is told, languages, the user
// agent and hardware acceleration, and the runner of the layer's own requests with the context's
// cookies. Made on the GUI thread by cef_initialize and released there by cef_shutdown (WebKit's
// default context is never used). Clearing the HTTP credentials renews it: new views go to a new
// context, and views open keep theirs until they close (WebKit cannot move a view). GUI thread
// only.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cef/include/cef_settings.h"
#include "platform/cef/webkit/custom_schemes.h"
#include "platform/cef/webkit/extensions_folder.h"
#include "platform/cef/webkit/request_runner.h"
#include "platform/cef/webkit/webkit_cookie_store.h"
#include "platform/glib/ref.h"

namespace cef_webkit {

struct ContextOptions {
  std::string cache_path;  // empty: nothing is kept on disk
  std::string user_agent;  // empty: WebKit's
  std::vector<std::string> languages;
  bool hardware_acceleration = true;
  std::string page_module;  // the page-process module's path; empty: none
  std::vector<CustomScheme> schemes;
  // Renewals before this context: each keeps its data in a folder of its own under cache_path.
  int generation = 0;
};

class WebContext {
 public:
  explicit WebContext(const ContextOptions& options);
  ~WebContext();
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;

  WebKitWebContext* get() const { return context_.get(); }
  const ContextOptions& options() const { return options_; }
  WebKitCookieManager* cookies() const;
  // Runs the layer's own requests with this context's cookies.
  RequestRunner& runner() { return runner_; }
  // A view of this context with the browser's settings; `related` (a popup's opener) shares its
  // page process.
  glib::Ref<WebKitWebView> NewView(const cef_browser_settings_t& settings,
                                   WebKitWebView* related = nullptr) const;

 private:
  ContextOptions options_;
  ExtensionsFolder extensions_;
  glib::Ref<WebKitWebsiteDataManager> data_manager_;
  glib::Ref<WebKitWebContext> context_;
  WebKitCookieStore cookie_store_;
  RequestRunner runner_;
};

// The context new views are made in while the browser side runs; nullptr otherwise.
WebContext* CurrentWebContext();
// Makes `context` the current one; nullptr releases every context (shut-down).
void SetCurrentWebContext(std::unique_ptr<WebContext> context);
// The context `view` was made in; nullptr for a view not of ours.
WebContext* WebContextOf(WebKitWebView* view);
// A new current context like the current one, with a new website data manager and the current
// context's cookies; `done` runs once it is current (at once when there is none). The context
// before stays as long as views of it are open.
void RenewWebContext(std::function<void()> done);

}  // namespace cef_webkit
