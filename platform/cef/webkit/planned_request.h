// A request of the C API read into plain values at once, so that another thread can run it
// without touching the request object: address, method, headers in their order, flags, and the
// body as its elements in order (bytes, or a file read when the request runs).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_request.h"

namespace cef_webkit {

struct BodyPart {
  bool is_file = false;
  std::string bytes;  // the bytes, or the file's path
};

struct PlannedRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<BodyPart> body;
  bool has_body = false;  // a body was given, possibly empty
  int flags = UR_FLAG_NONE;
};

// The values of `request` (borrowed: read now, not kept).
PlannedRequest PlanRequest(cef_request_t* request);

}  // namespace cef_webkit
