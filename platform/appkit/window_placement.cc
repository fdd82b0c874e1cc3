/*
 * Converts between a window's edges and a placement's corner and size, one function for each
 * direction.
 */
#include "platform/appkit/window_placement.h"

#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"

namespace appkit {

bool GetPlacement(HWND window, WindowPlacement& placement) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return false;
  placement.x = rect.left;
  placement.y = rect.top;
  // The right edge lies just outside the window, so left 100 and right 350 give a width of 250.
  placement.width = rect.right - rect.left;
  placement.height = rect.bottom - rect.top;
  placement.maximized = false;
  placement.minimized = false;
  return true;
}

bool SetPlacement(HWND window, const WindowPlacement& placement) {
  POINT origin{placement.x, placement.y};
  HWND parent = GetParent(window);
  if (parent != nullptr && !ScreenToClient(parent, &origin)) return false;
  // SWP_NOZORDER makes the null second argument ignored.
  return SetWindowPos(window, nullptr, origin.x, origin.y, placement.width, placement.height,
                      SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace appkit
