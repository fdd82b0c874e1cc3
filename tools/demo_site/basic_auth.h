// "/basic-auth/<user>/<password>": a Basic challenge that the user and password named in the
// address satisfy; a request without them, or with others, is challenged again.
#pragma once

#include <libsoup/soup.h>

namespace demo_site {

inline constexpr char kBasicAuthRealm[] = "Glintra Demo Site";

void AddBasicAuth(SoupServer* server);

}  // namespace demo_site
