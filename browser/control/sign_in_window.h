// The control's built-in "Sign In" window, in which the user answers a server's or proxy's
// question for credentials: who asks, a warning for plain http, the user name (20 characters)
// and the password (255, masked). It is modal over the windows of the calling thread, which
// must be a window thread.
#pragma once

#include <string>
#include <string_view>

namespace sign_in {

// What "Sign In To" names: the origin's scheme, "://" and host (with ":" and the port when the
// origin names one); for a proxy, "Proxy " and the proxy's host and port.
std::string SiteText(std::string_view originUrl, bool proxy, std::string_view host, int port);
// The warning is shown for an origin on plain http.
bool Warns(std::string_view originUrl);

// Runs the window: true when the user signed in (`user` and `password` as typed), false when
// the window was cancelled or closed.
bool Ask(std::string_view site, bool warn, std::string& user, std::string& password);

}  // namespace sign_in
