// The site's fixed pages and files: the home page, downloads, the support form, the mixed content
// test with its pictures and script, the style sheet and the small download. Any address that no
// handler takes gets the not-found page.
#pragma once

#include <libsoup/soup.h>

#include "tools/demo_site/responses.h"

namespace demo_site {

// `addresses` fills the pages' {{http}} and {{https}} and must outlive the server.
void AddStaticPages(SoupServer* server, const SiteAddresses* addresses);

}  // namespace demo_site
