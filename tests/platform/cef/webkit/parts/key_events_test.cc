/*
 * Feeds hand-made GDK key events to KeyEventsOf and checks the CEF events that come back. A press
 * gives RAWKEYDOWN, followed by CHAR if the key produces a character; a release gives a single
 * KEYUP. The key code comes from the key, the modifiers from GDK's state corrected for the key
 * itself.
 */
#include "platform/cef/webkit/key_events.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

namespace {

using cef_webkit::KeyEventsOf;

// The other fields stay zero, so the conversion can rest only on type, keyval and state here.
GdkEventKey Key(GdkEventType type, guint keyval, guint state) {
  GdkEventKey event{};
  event.type = type;
  event.keyval = keyval;
  event.state = state;
  return event;
}

TEST(KeyEvents, PressesGiveRawKeyDownThenCharWithVirtualKeysAndFlags) {
  struct Row {
    guint keyval;
    guint state;
    // The keyval the same key gives without Shift, or 0 when the row does not need one.
    guint unshifted;
    int windows_key_code;
    uint32_t modifiers;
    char16_t character;  // 0: no CHAR event
  } rows[] = {
      {GDK_KEY_a, 0, 0, 'A', 0, u'a'},
      {GDK_KEY_A, GDK_SHIFT_MASK, 0, 'A', EVENTFLAG_SHIFT_DOWN, u'A'},
      // Ctrl+F, which the browser window starts a search with: key code 46h with control.
      {GDK_KEY_f, GDK_CONTROL_MASK, 0, 0x46, EVENTFLAG_CONTROL_DOWN, 0x06},
      {GDK_KEY_F11, 0, 0, 0x7A, 0, 0},
      {GDK_KEY_F12, GDK_MOD1_MASK, 0, 0x7B, EVENTFLAG_ALT_DOWN, 0},
      {GDK_KEY_Return, 0, 0, 0x0D, 0, u'\r'},
      {GDK_KEY_Escape, 0, 0, 0x1B, 0, 0x1B},
      {GDK_KEY_Delete, 0, 0, 0x2E, 0, 0},
      {GDK_KEY_KP_5, GDK_MOD2_MASK, 0, 0x65, EVENTFLAG_NUM_LOCK_ON | EVENTFLAG_IS_KEY_PAD, u'5'},
      {GDK_KEY_comma, 0, 0, 0xBC, 0, u','},
      // Shift+1: the symbol has no key code of its own; the unshifted key gives it.
      {GDK_KEY_exclam, GDK_SHIFT_MASK, GDK_KEY_1, '1', EVENTFLAG_SHIFT_DOWN, u'!'},
      {GDK_KEY_Shift_L, 0, 0, 0x10, EVENTFLAG_SHIFT_DOWN | EVENTFLAG_IS_LEFT, 0},
      {GDK_KEY_Control_R, GDK_LOCK_MASK, 0, 0x11,
       EVENTFLAG_CONTROL_DOWN | EVENTFLAG_IS_RIGHT | EVENTFLAG_CAPS_LOCK_ON, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(gdk_keyval_name(row.keyval));
    auto events = KeyEventsOf(Key(GDK_KEY_PRESS, row.keyval, row.state), row.unshifted);
    // Checked with ASSERT because events[1] is read below and does not exist for keys without a
    // character.
    ASSERT_EQ(events.size(), row.character != 0 ? 2u : 1u);
    EXPECT_EQ(events[0].type, KEYEVENT_RAWKEYDOWN);
    EXPECT_EQ(events[0].windows_key_code, row.windows_key_code);
    EXPECT_EQ(events[0].modifiers, row.modifiers);
    EXPECT_EQ(events[0].native_key_code, static_cast<int>(row.keyval));
    if (row.character == 0) continue;
    EXPECT_EQ(events[1].type, KEYEVENT_CHAR);
    EXPECT_EQ(events[1].character, row.character);
    // In a CHAR event the key code is the character: for the a key, RAWKEYDOWN carries 'A' (65)
    // but CHAR carries 97.
    EXPECT_EQ(events[1].windows_key_code, static_cast<int>(row.character));
    EXPECT_EQ(events[1].modifiers, row.modifiers);
  }
}

TEST(KeyEvents, ReleasesGiveKeyUpAndAltMakesSystemKeys) {
  // GDK's state is the one from just before the event, so it still holds Shift on this release.
  // For the same reason Shift_L above is pressed with state 0 and yet must report Shift as down.
  auto up = KeyEventsOf(Key(GDK_KEY_RELEASE, GDK_KEY_Shift_R, GDK_SHIFT_MASK));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, KEYEVENT_KEYUP);
  EXPECT_EQ(up[0].modifiers, static_cast<uint32_t>(EVENTFLAG_IS_RIGHT));  // no longer held

  auto alt = KeyEventsOf(Key(GDK_KEY_PRESS, GDK_KEY_x, GDK_MOD1_MASK), 0, true);
  ASSERT_EQ(alt.size(), 2u);
  EXPECT_EQ(alt[0].is_system_key, 1);
  EXPECT_EQ(alt[1].is_system_key, 1);
  EXPECT_EQ(alt[0].focus_on_editable_field, 1);
  EXPECT_EQ(alt[0].unmodified_character, u'x');

  // AltGr may arrive together with Control and Alt. It types a character, here @, so the Alt bit
  // must not turn it into a system key.
  auto alt_gr =
      KeyEventsOf(Key(GDK_KEY_PRESS, GDK_KEY_at, GDK_MOD5_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK));
  EXPECT_EQ(alt_gr[0].is_system_key, 0);
  EXPECT_NE(alt_gr[0].modifiers & EVENTFLAG_ALTGR_DOWN, 0u);
}

}  // namespace
