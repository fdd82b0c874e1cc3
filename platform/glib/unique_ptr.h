// Memory that GLib hands over to be freed with g_free (strings from g_strdup, g_strdup_printf,
// g_uri_unescape_string and the like), held so that it is freed exactly once.
#pragma once

#include <glib.h>

#include <memory>

namespace glib {

struct FreeDeleter {
  void operator()(void* memory) const { g_free(memory); }
};

template <typename T>
using UniquePtr = std::unique_ptr<T, FreeDeleter>;

}  // namespace glib
