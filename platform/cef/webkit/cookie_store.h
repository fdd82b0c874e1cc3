// Where the scripted requests of the layer take their cookies from and leave the cookies their
// responses set: the browser's own cookies (WebKit's cookie manager) behind an interface, so that
// a request run outside WebKit shares the session with the pages. Its calls come on the request
// runner's thread (never the GUI thread, which never waits for the runner).
#pragma once

#include <libsoup/soup.h>

#include <memory>
#include <string>
#include <vector>

namespace cef_webkit {

struct SoupCookieFree {
  void operator()(SoupCookie* cookie) const { soup_cookie_free(cookie); }
};
using CookiePtr = std::unique_ptr<SoupCookie, SoupCookieFree>;

class CookieStore {
 public:
  virtual ~CookieStore() = default;
  // The value of the Cookie header for a request to `uri`; "" for none.
  virtual std::string CookieHeaderFor(GUri* uri) = 0;
  // The cookies a response from `uri` set, already checked against its host and path.
  virtual void Store(GUri* uri, std::vector<CookiePtr> cookies) = 0;
};

}  // namespace cef_webkit
