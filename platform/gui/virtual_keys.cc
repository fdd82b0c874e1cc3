/*
 * Turns a GDK key value into the Windows virtual-key code of the same key. Letters, digits, keypad
 * digits and F1 to F24 lie in unbroken runs and are worked out by arithmetic; the remaining keys
 * are looked up in a small table, and a key found in neither gives 0.
 */
#include "platform/gui/virtual_keys.h"

#include <gdk/gdkkeysyms.h>

namespace gui {
namespace {

struct KeyRow {
  guint keyval;
  int virtual_key;
};

// Left and right modifiers share one code, and ISO_Left_Tab, which GDK usually reports for
// Shift+Tab, counts as Tab.
constexpr KeyRow kKeys[] = {
    {GDK_KEY_BackSpace, 0x08}, {GDK_KEY_Tab, 0x09},       {GDK_KEY_ISO_Left_Tab, 0x09},
    {GDK_KEY_Return, 0x0D},    {GDK_KEY_KP_Enter, 0x0D},  {GDK_KEY_Shift_L, 0x10},
    {GDK_KEY_Shift_R, 0x10},   {GDK_KEY_Control_L, 0x11}, {GDK_KEY_Control_R, 0x11},
    {GDK_KEY_Alt_L, 0x12},     {GDK_KEY_Alt_R, 0x12},     {GDK_KEY_Pause, 0x13},
    {GDK_KEY_Caps_Lock, 0x14}, {GDK_KEY_Escape, 0x1B},    {GDK_KEY_space, 0x20},
    {GDK_KEY_Page_Up, 0x21},   {GDK_KEY_Page_Down, 0x22}, {GDK_KEY_End, 0x23},
    {GDK_KEY_Home, 0x24},      {GDK_KEY_Left, 0x25},      {GDK_KEY_Up, 0x26},
    {GDK_KEY_Right, 0x27},     {GDK_KEY_Down, 0x28},      {GDK_KEY_Insert, 0x2D},
    {GDK_KEY_Delete, 0x2E},
};

}  // namespace

int VirtualKeyFromKeyval(guint keyval) {
  // Both letter cases end at the upper-case code: GDK_KEY_c gives 'A' + 2, which is 0x43.
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return static_cast<int>('A' + (keyval - GDK_KEY_a));
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<int>(keyval);
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return static_cast<int>(keyval);
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return static_cast<int>(0x60 + (keyval - GDK_KEY_KP_0));
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) return static_cast<int>(0x70 + (keyval - GDK_KEY_F1));
  for (const KeyRow& row : kKeys) {
    if (row.keyval == keyval) return row.virtual_key;
  }
  return 0;
}

}  // namespace gui
