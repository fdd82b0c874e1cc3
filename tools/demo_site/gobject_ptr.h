// Holders for GObject references kept beyond one function: each unrefs what it holds once.
// Locals use GLib's own g_autoptr and g_autofree.
#pragma once

#include <glib-object.h>

#include <memory>

namespace demo_site {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

}  // namespace demo_site
