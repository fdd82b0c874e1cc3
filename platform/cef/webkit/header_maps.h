// Headers between the C API's string multimaps and the UTF-8 name and value pairs GLib and
// libsoup take, in their order.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_string_map.h"

namespace cef_webkit {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// A header name is an HTTP token; a value holds no line break or NUL (which would split the
// message).
bool IsHeaderName(std::string_view text);
bool IsHeaderValue(std::string_view text);

// A new multimap, which the caller frees (cef_string_multimap_free).
cef_string_multimap_t NewHeaderMap(const HeaderPairs& headers);
HeaderPairs PairsOf(cef_string_multimap_t map);

}  // namespace cef_webkit
