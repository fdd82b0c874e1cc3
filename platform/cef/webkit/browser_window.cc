/*
 * Makes the window a browser is shown in and reports its end to the browser's view. The window
 * holds no pointer to the view: its procedure looks the view up by handle when the window is
 * destroyed, so a window without a view is simply passed on to the default handling.
 */
#include "platform/cef/webkit/browser_window.h"

#include <string>

#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/text.h"
#include "platform/gui/gui_thread.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"

namespace cef_webkit {
namespace {

constexpr char kClassName[] = "OrvaltBrowserWindow";
// As a signed int this is -2147483648, which no real position or size uses.
constexpr int kDefaultPlace = static_cast<int>(0x80000000u);
constexpr RECT kDefaultTopLevel{100, 100, 900, 700};

LRESULT BrowserWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    if (BrowserView* view = FindViewOfWindow(hwnd)) view->WindowDestroyed();
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

bool IsDefault(int value) { return value == kDefaultPlace; }

// The bounds asked for; defaults fill the parent's client area, or make a window of usual size.
RECT BoundsOf(const cef_window_info_t& info, HWND parent) {
  RECT area = kDefaultTopLevel;
  // When the parent's client area cannot be read, the area is empty, not the top-level default.
  if (parent != nullptr && !GetClientRect(parent, &area)) area = {};
  // One missing size is enough to take the whole area, and x and y are then ignored. With both
  // sizes given, a missing position starts at the area's corner: 300 by 200 without x and y gives
  // {100, 100, 400, 300} for a top-level window.
  if (IsDefault(info.width) || IsDefault(info.height)) return area;
  const int x = IsDefault(info.x) ? area.left : info.x;
  const int y = IsDefault(info.y) ? area.top : info.y;
  return {x, y, x + info.width, y + info.height};
}

}  // namespace

HWND CreateBrowserWindow(const cef_window_info_t& info, bool visible) {
  win32::CheckThread(gui::GuiThreadChecker());
  // The static's initializer runs once, so the class is registered before the first window and not
  // again.
  static const bool registered = [] {
    WNDCLASSA window_class{0, &BrowserWindowProc, kClassName};
    RegisterClassA(&window_class);
    return true;
  }();
  (void)registered;
  HWND parent = reinterpret_cast<HWND>(info.parent_window);
  if (parent != nullptr && !IsWindow(parent)) return nullptr;
  const RECT bounds = BoundsOf(info, parent);
  DWORD style = (parent != nullptr ? WS_CHILD : 0) | (visible ? WS_VISIBLE : 0);
  const std::string name = Utf8(&info.window_name);
  return CreateWindowExA(0, kClassName, name.c_str(), style, bounds.left, bounds.top,
                         bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                         nullptr, nullptr);
}

}  // namespace cef_webkit
