#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "platform/gui/key_states.h"
#include "platform/gui/label_text.h"
#include "platform/runtime/key_codes.h"

namespace {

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
  EXPECT_EQ(gui::LabelLines("one\n\rtwo\r\nthree\rfour\nfive"), "one\ntwo\nthree\nfour\nfive");
  EXPECT_EQ(gui::LabelLines("a\n\nb"), "a\n\nb") << "an empty line stays";
}

TEST(GuiKeyStates, ModifiersAndLocksInTheRuntimesForm) {
  using namespace runtime;
  EXPECT_EQ(gui::KeyStateFrom(GDK_CONTROL_MASK | GDK_SHIFT_MASK, true, false, false),
            kKeyControl | kKeyShift | kKeyStateCapsLock);
  EXPECT_EQ(gui::KeyStateFrom(GDK_MOD1_MASK, false, true, true),
            kKeyAlt | kKeyStateNumLock | kKeyStateScrollLock);
  EXPECT_EQ(gui::KeyStateFrom(GDK_BUTTON1_MASK, false, false, false), 0)
      << "mouse buttons are no keys";
  EXPECT_EQ(KeyCodeOf('F', kKeyControl | kKeyStateCapsLock), 0x246);
}

}  // namespace
