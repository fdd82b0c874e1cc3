// A blocking HTTP client over libsoup for the demo site's tests: one request, its answer.
#pragma once

#include <glib.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  HttpRequest(std::string method, std::string url, std::string content_type = {},
              std::string body = {})
      : method(std::move(method)),
        url(std::move(url)),
        content_type(std::move(content_type)),
        body(std::move(body)) {}

  std::string method;
  std::string url;
  std::string content_type;  // with a body
  std::string body;
  HeaderList headers;
};

struct HttpReply {
  guint status = 0;          // 0 when the request failed
  bool tls_refused = false;  // the server's certificate was not accepted
  std::string error;
  HeaderList headers;
  std::string body;
  std::chrono::steady_clock::duration elapsed{};  // from sending until the last byte read

  // The first header of that name (case ignored), or empty.
  std::string Header(std::string_view name) const;
};

// Sends `request`, trusting for https only the certificate in `certificate_file` (empty: the
// system's trust store), and reads at most `body_limit` bytes of the body before hanging up.
HttpReply Fetch(const HttpRequest& request, const std::string& certificate_file,
                std::size_t body_limit = std::numeric_limits<std::size_t>::max());

}  // namespace testing_support
