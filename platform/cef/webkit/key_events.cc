/*
 * Turns one GDK key event into one or two C API key events. KeyEventsOf fills a single record from
 * the event's state and keyval, through the flag tables, the virtual-key lookup and the character
 * rules, then copies it as a CHAR event when a press types something. The modifiers are worked out
 * first, because the system-key flag and the typed character both depend on them.
 */
#include "platform/cef/webkit/key_events.h"

#include <gdk/gdkkeysyms.h>

#include "platform/gui/virtual_keys.h"

namespace cef_webkit {
namespace {

struct FlagRow {
  guint mask;
  uint32_t flag;
};

// Matching flags are ORed, so a state with both GDK_MOD4_MASK and GDK_SUPER_MASK still gives a
// single EVENTFLAG_COMMAND_DOWN.
constexpr FlagRow kStateFlags[] = {
    {GDK_SHIFT_MASK, EVENTFLAG_SHIFT_DOWN},
    {GDK_LOCK_MASK, EVENTFLAG_CAPS_LOCK_ON},
    {GDK_CONTROL_MASK, EVENTFLAG_CONTROL_DOWN},
    {GDK_MOD1_MASK, EVENTFLAG_ALT_DOWN},
    {GDK_MOD2_MASK, EVENTFLAG_NUM_LOCK_ON},
    {GDK_MOD4_MASK, EVENTFLAG_COMMAND_DOWN},
    {GDK_SUPER_MASK, EVENTFLAG_COMMAND_DOWN},
    {GDK_MOD5_MASK, EVENTFLAG_ALTGR_DOWN},
    {GDK_BUTTON1_MASK, EVENTFLAG_LEFT_MOUSE_BUTTON},
    {GDK_BUTTON2_MASK, EVENTFLAG_MIDDLE_MOUSE_BUTTON},
    {GDK_BUTTON3_MASK, EVENTFLAG_RIGHT_MOUSE_BUTTON},
};

struct ModifierKey {
  guint keyval;
  uint32_t flag;  // the flag the key itself holds
  uint32_t side;
};

constexpr ModifierKey kModifierKeys[] = {
    {GDK_KEY_Shift_L, EVENTFLAG_SHIFT_DOWN, EVENTFLAG_IS_LEFT},
    {GDK_KEY_Shift_R, EVENTFLAG_SHIFT_DOWN, EVENTFLAG_IS_RIGHT},
    {GDK_KEY_Control_L, EVENTFLAG_CONTROL_DOWN, EVENTFLAG_IS_LEFT},
    {GDK_KEY_Control_R, EVENTFLAG_CONTROL_DOWN, EVENTFLAG_IS_RIGHT},
    {GDK_KEY_Alt_L, EVENTFLAG_ALT_DOWN, EVENTFLAG_IS_LEFT},
    {GDK_KEY_Alt_R, EVENTFLAG_ALT_DOWN, EVENTFLAG_IS_RIGHT},
    {GDK_KEY_Super_L, EVENTFLAG_COMMAND_DOWN, EVENTFLAG_IS_LEFT},
    {GDK_KEY_Super_R, EVENTFLAG_COMMAND_DOWN, EVENTFLAG_IS_RIGHT},
};

bool IsKeypad(guint keyval) { return keyval >= GDK_KEY_KP_Space && keyval <= GDK_KEY_KP_Equal; }

// The character a press types as a UTF-16 unit, 0 for none: Windows' rules, so Ctrl with a
// letter types its control character and Delete types nothing.
char16_t TypedCharacter(guint keyval, uint32_t flags) {
  gunichar c = gdk_keyval_to_unicode(keyval);
  // Delete's keyval maps to 0x7F, and a character above 0xFFFF would need two UTF-16 units, which
  // the single-unit result cannot hold.
  if (c == 0 || c == 0x7F || c > 0xFFFF) return 0;
  // Ctrl together with Alt is left alone, since on Windows AltGr shows up as that pair and types
  // ordinary characters. With Ctrl alone both 'c' and 'C' give 3.
  if ((flags & EVENTFLAG_CONTROL_DOWN) != 0 && (flags & EVENTFLAG_ALT_DOWN) == 0) {
    if (c >= 'a' && c <= 'z') return static_cast<char16_t>(c - 'a' + 1);
    if (c >= 'A' && c <= 'Z') return static_cast<char16_t>(c - 'A' + 1);
  }
  return static_cast<char16_t>(c);
}

}  // namespace

uint32_t EventFlagsOf(guint state, guint keyval, bool press) {
  uint32_t flags = 0;
  for (const FlagRow& row : kStateFlags) {
    if ((state & row.mask) != 0) flags |= row.flag;
  }
  for (const ModifierKey& key : kModifierKeys) {
    if (key.keyval != keyval) continue;
    // GDK's state is the one from before the event, so the key's own flag has to be corrected:
    // Shift_L pressed with state 0 gives SHIFT_DOWN and IS_LEFT, and its release with
    // GDK_SHIFT_MASK gives IS_LEFT only.
    flags = press ? flags | key.flag : flags & ~key.flag;
    flags |= key.side;
  }
  if (IsKeypad(keyval)) flags |= EVENTFLAG_IS_KEY_PAD;
  return flags;
}

int WindowsKeyCodeOf(guint keyval, guint unshifted_keyval) {
  // The real keyval goes first; the unshifted one is tried only when that has no code, and 0 comes
  // back when neither has.
  for (guint candidate : {keyval, unshifted_keyval}) {
    if (candidate == 0) continue;
    if (int code = gui::VirtualKeyFromKeyval(candidate); code != 0) return code;
  }
  return 0;
}

std::vector<cef_key_event_t> KeyEventsOf(const GdkEventKey& event, guint unshifted_keyval,
                                         bool focus_on_editable_field) {
  const bool press = event.type != GDK_KEY_RELEASE;
  cef_key_event_t key{};
  key.type = press ? KEYEVENT_RAWKEYDOWN : KEYEVENT_KEYUP;
  key.modifiers = EventFlagsOf(event.state, event.keyval, press);
  key.windows_key_code = WindowsKeyCodeOf(event.keyval, unshifted_keyval);
  key.native_key_code = static_cast<int>(event.keyval);
  // Alt without Ctrl makes a system key, as on Windows.
  key.is_system_key =
      (key.modifiers & EVENTFLAG_ALT_DOWN) != 0 && (key.modifiers & EVENTFLAG_CONTROL_DOWN) == 0;
  key.focus_on_editable_field = focus_on_editable_field ? 1 : 0;
  key.character = TypedCharacter(event.keyval, key.modifiers);
  // Flags of 0 leave out the control mapping: Ctrl+A has character 1 but unmodified character 97.
  key.unmodified_character = TypedCharacter(
      gdk_keyval_to_lower(unshifted_keyval != 0 ? unshifted_keyval : event.keyval), 0);

  std::vector<cef_key_event_t> events{key};
  // A release keeps its character but does not add a CHAR event.
  if (press && key.character != 0) {
    cef_key_event_t typed = key;
    typed.type = KEYEVENT_CHAR;
    typed.windows_key_code = typed.character;  // as WM_CHAR carries it
    events.push_back(typed);
  }
  return events;
}

}  // namespace cef_webkit
