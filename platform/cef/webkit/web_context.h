// The process's one web context and what every view made in it shares: the website data
// manager's folders, the custom schemes, the page-process module, languages, the user agent and
// hardware acceleration. Made on the GUI thread by cef_initialize and released there by
// cef_shutdown (WebKit's default context is never used). GUI thread only.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/cef/include/cef_settings.h"
#include "platform/cef/webkit/custom_schemes.h"
#include "platform/cef/webkit/extensions_folder.h"
#include "platform/glib/ref.h"

namespace cef_webkit {

struct ContextOptions {
  std::string cache_path;  // empty: nothing is kept on disk
  std::string user_agent;  // empty: WebKit's
  std::vector<std::string> languages;
  bool hardware_acceleration = true;
  std::string page_module;  // the page-process module's path; empty: none
  std::vector<CustomScheme> schemes;
};

class WebContext {
 public:
  explicit WebContext(const ContextOptions& options);
  ~WebContext();
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;

  WebKitWebContext* get() const { return context_.get(); }
  // A view of this context with the browser's settings; `related` (a popup's opener) shares its
  // page process.
  glib::Ref<WebKitWebView> NewView(const cef_browser_settings_t& settings,
                                   WebKitWebView* related = nullptr) const;

 private:
  ContextOptions options_;
  ExtensionsFolder extensions_;
  glib::Ref<WebKitWebsiteDataManager> data_manager_;
  glib::Ref<WebKitWebContext> context_;
};

// The context while the browser side runs; nullptr otherwise.
WebContext* CurrentWebContext();
void SetCurrentWebContext(std::unique_ptr<WebContext> context);

}  // namespace cef_webkit
