/*
 * Answers and changes the position, visibility and stacking kept in the shared window table.
 * Rectangles are stored relative to the parent, so screen coordinates are summed up the parent
 * chain on each call. Changes go through SetWindowPos, also for ShowWindow; it updates the table
 * first and then, under the same lock, tells the observer what really changed.
 */
#include "platform/win32/window_geometry.h"

#include <algorithm>

#include "platform/win32/window_observer.h"
#include "platform/win32/window_table.h"

using win32_detail::CurrentWindowObserver;
using win32_detail::Window;
using win32_detail::WindowObserver;
using win32_detail::Windows;
using win32_detail::WindowTable;
using win32_detail::WithWindow;

namespace {

bool Visible(const Window& window) { return (window.style & WS_VISIBLE) != 0; }

// With the table locked: the screen position of the window's top-left corner.
POINT ScreenOrigin(WindowTable& table, const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  // A window at (10, 20) in a parent at (100, 50) on the screen has its origin at (110, 70).
  for (Window* up = table.Lookup(window.parent); up != nullptr; up = table.Lookup(up->parent)) {
    origin.x += up->rect.left;
    origin.y += up->rect.top;
  }
  return origin;
}

// With the table locked: moves `hwnd` within its parent's z-order; answers whether it moved.
bool Restack(Window& parent, HWND hwnd, HWND insert_after) {
  std::vector<HWND>& order = parent.children;
  if (insert_after == hwnd) return false;
  std::vector<HWND> before = order;
  // Erased before the search, as erasing could invalidate the iterator found. With children A, B,
  // C, putting C after A leaves A, B here and ends as A, C, B.
  std::erase(order, hwnd);
  auto sibling = std::find(order.begin(), order.end(), insert_after);
  if (insert_after == HWND_BOTTOM) {
    order.push_back(hwnd);
  } else if (insert_after != HWND_TOP && sibling != order.end()) {
    order.insert(sibling + 1, hwnd);
  } else {
    // Also taken when `insert_after` is no sibling, so an unknown handle puts the window on top.
    order.insert(order.begin(), hwnd);
  }
  return order != before;
}

}  // namespace

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  return WithWindow(hwnd, FALSE, [&](Window& window) {
    if (rect == nullptr) return FALSE;
    POINT origin = ScreenOrigin(Windows(), window);
    *rect = {origin.x, origin.y, origin.x + window.rect.right - window.rect.left,
             origin.y + window.rect.bottom - window.rect.top};
    return TRUE;
  });
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  return WithWindow(hwnd, FALSE, [&](Window& window) {
    if (rect == nullptr) return FALSE;
    *rect = {0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
    return TRUE;
  });
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  return WithWindow(hwnd, FALSE, [&](Window& window) {
    if (point == nullptr) return FALSE;
    POINT origin = ScreenOrigin(Windows(), window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
  });
}

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  WindowTable& table = Windows();
  std::scoped_lock lock(table.mutex);
  Window* window = table.Find(hwnd);
  if (window == nullptr) return FALSE;
  RECT before = window->rect;
  bool was_visible = Visible(*window);
  RECT& rect = window->rect;
  if ((flags & SWP_NOMOVE) == 0) {
    // The right-hand side is built from the old rectangle before it is assigned, which keeps the
    // size: {10, 10, 110, 60} moved to (0, 5) becomes {0, 5, 100, 55}.
    rect = {x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
  }
  if ((flags & SWP_NOSIZE) == 0) {
    // Measured from the left and top just set, so one call can move and resize; a negative size
    // becomes 0.
    rect.right = rect.left + std::max(cx, 0);
    rect.bottom = rect.top + std::max(cy, 0);
  }
  // Showing wins when both flags are given.
  if ((flags & SWP_SHOWWINDOW) != 0) {
    window->style |= WS_VISIBLE;
  } else if ((flags & SWP_HIDEWINDOW) != 0) {
    window->style &= ~WS_VISIBLE;
  }
  WindowObserver* observer = CurrentWindowObserver();
  bool moved = rect.left != before.left || rect.top != before.top || rect.right != before.right ||
               rect.bottom != before.bottom;
  // Compared with the state on entry, so showing a window that is already shown reports nothing.
  if (observer != nullptr && (moved || was_visible != Visible(*window))) {
    observer->Placed(hwnd, rect, Visible(*window));
  }
  Window* parent = table.Lookup(window->parent);
  // Restack stands before the observer test so that the order changes even when no display is
  // installed.
  if ((flags & SWP_NOZORDER) == 0 && parent != nullptr && Restack(*parent, hwnd, insert_after) &&
      observer != nullptr) {
    observer->Restacked(parent->handle, parent->children);
  }
  return TRUE;
}

BOOL ShowWindow(HWND hwnd, int command) {
  // The answer -1 sets a handle without a window apart from a hidden window, which answers FALSE.
  BOOL was_visible = WithWindow(hwnd, -1, [](Window& window) { return Visible(window) ? TRUE : FALSE; });
  if (was_visible == -1) return FALSE;
  UINT show = command == SW_HIDE ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | show);
  return was_visible;
}

BOOL IsWindowVisible(HWND hwnd) {
  WindowTable& table = Windows();
  std::scoped_lock lock(table.mutex);
  for (Window* window = table.Lookup(hwnd); window != nullptr; window = table.Lookup(window->parent)) {
    if (!Visible(*window)) return FALSE;
    if (window->parent == nullptr) return TRUE;
  }
  // Reached when the handle, or an ancestor's, is not found in the table before the chain ends.
  return FALSE;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  return WithWindow(hwnd, FALSE, [hwnd](Window&) {
    // Fetched inside the callback because the observer pointer is guarded by the table's lock.
    if (WindowObserver* observer = CurrentWindowObserver()) observer->Invalidated(hwnd);
    return TRUE;
  });
}

// Tells the observer nothing; a repaint has to be asked for through InvalidateRect.
BOOL UpdateWindow(HWND hwnd) {
  return WithWindow(hwnd, FALSE, [](Window&) { return TRUE; });
}
