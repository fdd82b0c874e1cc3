// "/GetVersions": takes a POST and answers, as XML, exactly what arrived: the method, the path,
// every header in order, the cookies and the body, followed by the product versions. A text that
// is not valid XML text (bytes that are not UTF-8, control characters) is sent in Base64 and
// marked encoding="base64".
#pragma once

#include <libsoup/soup.h>

namespace demo_site {

void AddPostEcho(SoupServer* server);

}  // namespace demo_site
