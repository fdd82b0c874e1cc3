// Window geometry of our own: each window's rectangle in its parent's client coordinates (on the
// screen for a top-level window), its visibility and its place among its siblings. It holds for
// hidden and unrealised windows alike; the display follows it. A window's client area is the
// whole window. Any thread may call these.
#pragma once

#include "platform/win32/window_types.h"

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ScreenToClient(HWND hwnd, POINT* point);

// Moves, sizes, restacks (HWND_TOP, HWND_BOTTOM or after a sibling, unless SWP_NOZORDER) and shows
// or hides the window (SWP_SHOWWINDOW, SWP_HIDEWINDOW).
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
// Answers whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// Whether the window and all its ancestors are shown.
BOOL IsWindowVisible(HWND hwnd);

// Asks the display to repaint the window; `rect` and `erase` make no difference here.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Repainting happens on the display's own next frame; answers whether the window exists.
BOOL UpdateWindow(HWND hwnd);
