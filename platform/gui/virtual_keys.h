// GDK key values as Windows virtual-key codes.
#pragma once

#include <gdk/gdk.h>

namespace gui {

// The virtual-key code of `keyval`; 0 when it has none.
int VirtualKeyFromKeyval(guint keyval);

}  // namespace gui
