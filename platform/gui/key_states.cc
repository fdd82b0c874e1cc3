/*
 * Builds the runtime's key-state word and key code from a GDK key event. KeyCodeOf finds the
 * virtual key and combines it with the word from KeyStateOf, which reads the lock states and
 * leaves the bits to KeyStateFrom.
 */
#include "platform/gui/key_states.h"

#include "platform/gui/virtual_keys.h"
#include "platform/runtime/key_codes.h"

namespace gui {

int KeyStateFrom(guint modifiers, bool caps_lock, bool num_lock, bool scroll_lock) {
  int state = 0;
  if (modifiers & GDK_SHIFT_MASK) state |= runtime::kKeyShift;
  if (modifiers & GDK_CONTROL_MASK) state |= runtime::kKeyControl;
  // GDK reports Alt as the first modifier, MOD1.
  if (modifiers & GDK_MOD1_MASK) state |= runtime::kKeyAlt;
  if (caps_lock) state |= runtime::kKeyStateCapsLock;
  if (num_lock) state |= runtime::kKeyStateNumLock;
  if (scroll_lock) state |= runtime::kKeyStateScrollLock;
  return state;
}

int KeyStateOf(const GdkEventKey* event) {
  // Num Lock and Scroll Lock have no fixed bit in the event's modifier mask, so the locks are
  // asked of the keymap of the event's display.
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event->window));
  return KeyStateFrom(event->state, gdk_keymap_get_caps_lock_state(keymap),
                      gdk_keymap_get_num_lock_state(keymap),
                      gdk_keymap_get_scroll_lock_state(keymap));
}

int KeyCodeOf(const GdkEventKey* event) {
  int virtual_key = VirtualKeyFromKeyval(event->keyval);
  return virtual_key != 0 ? runtime::KeyCodeOf(virtual_key, KeyStateOf(event)) : 0;
}

}  // namespace gui
