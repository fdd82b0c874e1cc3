// Where a window stands on the screen and how it is shown, as the INI manager keeps it, and the
// thin adapter between that and a window's geometry.
#pragma once

#include "platform/win32/window_types.h"

namespace appkit {

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool minimized = false;
};

// The window's rectangle on the screen. The geometry model knows no maximised or minimised state,
// so both read as false. Answers false when the window does not exist.
bool GetPlacement(HWND window, WindowPlacement& placement);
// Moves and sizes the window to the placement's rectangle (screen coordinates; a child window is
// placed relative to its parent's client area).
bool SetPlacement(HWND window, const WindowPlacement& placement);

}  // namespace appkit
