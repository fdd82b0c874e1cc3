// The browser's cookies for the request runner: a web context's WebKit cookie manager behind the
// cookie store interface. The runner's calls are carried to the GUI thread, which owns the
// manager, and waited for (at most kCookieWait; a call not answered by then counts as no cookies,
// or as not stored). Made and destroyed on the GUI thread.
#pragma once

#include <webkit2/webkit2.h>

#include <chrono>

#include "platform/cef/webkit/cookie_store.h"
#include "platform/glib/ref.h"
#include "platform/win32/thread_checker.h"

namespace cef_webkit {

inline constexpr std::chrono::seconds kCookieWait{5};

class WebKitCookieStore : public CookieStore {
 public:
  explicit WebKitCookieStore(WebKitCookieManager* manager);
  ~WebKitCookieStore() override;

  // Not on the GUI thread.
  std::string CookieHeaderFor(GUri* uri) override;
  void Store(GUri* uri, std::vector<CookiePtr> cookies) override;

 private:
  win32::ThreadChecker owner_;
  glib::Ref<WebKitCookieManager> manager_;
};

}  // namespace cef_webkit
