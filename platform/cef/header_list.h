// The headers of an in-process request or response: names as given, compared without regard to
// ASCII case, kept in their order. The entry points of both read and change them through these.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_string_map.h"

namespace cef_impl {

using HeaderList = std::vector<std::pair<std::u16string, std::u16string>>;

// The value of the first header of that name; NULL when there is none.
cef_string_userfree_t FindHeader(const HeaderList& headers, const cef_string_t* name);
// With `overwrite` the header replaces every one of that name; without, a present one stays. An
// empty name is ignored.
void SetHeader(HeaderList& headers, const cef_string_t* name, const cef_string_t* value,
               bool overwrite);
// Appends every header to `map`, in order.
void AppendHeaders(const HeaderList& headers, cef_string_multimap_t map);
// The entries of `map` (NULL: none), in order.
HeaderList HeadersFrom(cef_string_multimap_t map);

}  // namespace cef_impl
