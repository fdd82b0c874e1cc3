// GDK key events as the key events the C API reports: the Windows virtual-key code, the
// modifiers as EVENTFLAG bits, and for a press RAWKEYDOWN followed by CHAR when the key types a
// character (KEYUP for a release). A CHAR event carries the character as its key code, as on
// Windows; `native_key_code` is the GDK keyval. Plain conversion, used on the GUI thread.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <vector>

#include "platform/cef/include/cef_key_event.h"

namespace cef_webkit {

// The EVENTFLAG bits of a GDK state for a key event of `keyval`; a modifier key pressed or
// released counts itself as held or no longer held.
uint32_t EventFlagsOf(guint state, guint keyval, bool press);
// The virtual-key code of a key by the GUI's mapping; `unshifted_keyval` (the key's keyval
// without shift, or 0) serves for shifted symbols.
int WindowsKeyCodeOf(guint keyval, guint unshifted_keyval = 0);
// The events for `event`, in the order they are reported.
std::vector<cef_key_event_t> KeyEventsOf(const GdkEventKey& event, guint unshifted_keyval = 0,
                                         bool focus_on_editable_field = false);

}  // namespace cef_webkit
