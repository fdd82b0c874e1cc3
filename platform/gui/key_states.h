// The runtime's key codes and key states from GDK's key events.
#pragma once

#include <gdk/gdk.h>

namespace gui {

// A key-state word from GDK's modifier mask and the keyboard's lock states.
int KeyStateFrom(guint modifiers, bool caps_lock, bool num_lock, bool scroll_lock);
// The same for a key event, with the lock states read from the keyboard.
int KeyStateOf(const GdkEventKey* event);
// The runtime's key code of a key event; 0 for a key without a virtual-key code.
int KeyCodeOf(const GdkEventKey* event);

}  // namespace gui
