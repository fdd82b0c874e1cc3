// WebKit's and GLib's load errors as the C API's error numbers.
#pragma once

#include <glib.h>

#include "platform/cef/include/cef_response.h"

namespace cef_webkit {

// ERR_FAILED for an error of no known kind.
cef_errorcode_t ErrorCodeOf(const GError* error);

}  // namespace cef_webkit
