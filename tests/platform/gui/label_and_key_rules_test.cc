/*
 * Table-driven checks of the pure translations between GTK's conventions and the runtime's:
 * caption text to GTK label text, GDK modifier masks to the runtime's key state, and GDK keyvals
 * to Windows virtual-key codes. The tests open no window and share no state, so they can run in
 * any order.
 */
#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "platform/gui/key_states.h"
#include "platform/gui/label_text.h"
#include "platform/gui/virtual_keys.h"
#include "platform/runtime/key_codes.h"

namespace {

// In captions & marks the accelerator letter and && is a literal ampersand, while GTK marks it
// with _ and doubles a literal underscore. Pairs are taken from the left: in "&&&Go" the first two
// become &, and the third marks G, giving "&_Go".
TEST(GuiLabelText, MnemonicsAndLineEndsAsGtkTakesThem) {
  struct Row {
    const char* caption;
    const char* mnemonic;
  } rows[] = {{"&Insert", "_Insert"},
              {"Fish && Chips", "Fish & Chips"},
              {"snake_case", "snake__case"},
              {" Web  Browser", " Web  Browser"},
              {"&&&Go", "&_Go"}};
  for (const Row& row : rows)
    EXPECT_EQ(gui::MnemonicText(row.caption), row.mnemonic) << row.caption;
  // CR LF and LF CR each count as one break, not two, and a lone CR or LF also counts as one, so
  // this input gives exactly five lines.
  EXPECT_EQ(gui::LabelLines("one\n\rtwo\r\nthree\rfour\nfive"), "one\ntwo\nthree\nfour\nfive");
  EXPECT_EQ(gui::LabelLines("a\n\nb"), "a\n\nb") << "an empty line stays";
}

TEST(GuiKeyStates, ModifiersAndLocksInTheRuntimesForm) {
  using namespace runtime;
  // The lock states come in as three flags, in the order caps, num, scroll, and are not read from
  // the GDK mask.
  EXPECT_EQ(gui::KeyStateFrom(GDK_CONTROL_MASK | GDK_SHIFT_MASK, true, false, false),
            kKeyControl | kKeyShift | kKeyStateCapsLock);
  EXPECT_EQ(gui::KeyStateFrom(GDK_MOD1_MASK, false, true, true),
            kKeyAlt | kKeyStateNumLock | kKeyStateScrollLock);
  EXPECT_EQ(gui::KeyStateFrom(GDK_BUTTON1_MASK, false, false, false), 0)
      << "mouse buttons are no keys";
  // The character sits in the low byte, 'F' being 0x46, and the state contributes 0x200 above it.
  EXPECT_EQ(KeyCodeOf('F', kKeyControl | kKeyStateCapsLock), 0x246);
}

TEST(GuiVirtualKeys, PunctuationKeypadLockAndSystemKeysHaveTheirWindowsCodes) {
  struct Row {
    guint keyval;
    int virtual_key;
  } rows[] = {
      // These had no code here (0): their key presses reached no window procedure.
      {GDK_KEY_semicolon, 0xBA},    {GDK_KEY_equal, 0xBB},       {GDK_KEY_comma, 0xBC},
      {GDK_KEY_minus, 0xBD},        {GDK_KEY_period, 0xBE},      {GDK_KEY_slash, 0xBF},
      {GDK_KEY_grave, 0xC0},        {GDK_KEY_bracketleft, 0xDB}, {GDK_KEY_backslash, 0xDC},
      {GDK_KEY_bracketright, 0xDD}, {GDK_KEY_apostrophe, 0xDE},  {GDK_KEY_KP_Multiply, 0x6A},
      {GDK_KEY_KP_Add, 0x6B},       {GDK_KEY_KP_Subtract, 0x6D}, {GDK_KEY_KP_Decimal, 0x6E},
      {GDK_KEY_KP_Divide, 0x6F},    {GDK_KEY_Num_Lock, 0x90},    {GDK_KEY_Scroll_Lock, 0x91},
      {GDK_KEY_Print, 0x2C},        {GDK_KEY_Menu, 0x5D},        {GDK_KEY_Super_L, 0x5B},
      {GDK_KEY_Super_R, 0x5C},      {GDK_KEY_KP_Home, 0x24},     {GDK_KEY_KP_Delete, 0x2E},
      {GDK_KEY_KP_Begin, 0x0C},     {GDK_KEY_ISO_Level3_Shift, 0x12},
      // Unchanged.
      {GDK_KEY_f, 'F'},             {GDK_KEY_KP_7, 0x67},        {GDK_KEY_F11, 0x7A},
      {GDK_KEY_Return, 0x0D},       {GDK_KEY_exclam, 0},
  };
  // A keypad key is told apart by its keyval: KP_7 gives the digit code 0x67, while KP_Home gives
  // 0x24, the code of the ordinary Home key. The letter f gives the upper-case code, and a shifted
  // symbol such as exclam gives 0. The key name is printed because a bare keyval would say little
  // in a failure.
  for (const Row& row : rows)
    EXPECT_EQ(gui::VirtualKeyFromKeyval(row.keyval), row.virtual_key) << gdk_keyval_name(row.keyval);
}

}  // namespace
