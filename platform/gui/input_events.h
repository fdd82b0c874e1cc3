// Input on a realised window becomes messages posted to the window's owner thread: mouse buttons
// and moves (client coordinates in lParam, MK_ flags in wParam), keys (virtual-key code in
// wParam), focus, and the close box (WM_CLOSE; GTK does not close the window itself).
#pragma once

#include <gtk/gtk.h>

#include "platform/win32/window_types.h"

namespace gui {

inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// GUI thread.
void ConnectInputEvents(GtkWidget* widget, HWND hwnd);

}  // namespace gui
