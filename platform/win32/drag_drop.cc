/*
 * Turns off drops for a window by a one-way flag in the window table.
 */
#include "platform/win32/drag_drop.h"

#include "platform/win32/window_observer.h"
#include "platform/win32/window_table.h"

HRESULT RevokeDragDrop(HWND hwnd) {
  win32_detail::WindowTable& table = win32_detail::Windows();
  // Held through the observer call, so lookup, flag test and report form one step.
  std::scoped_lock lock(table.mutex);
  win32_detail::Window* window = table.Lookup(hwnd);
  if (window == nullptr) return DRAGDROP_E_INVALIDHWND;
  if (window->drops_revoked) return DRAGDROP_E_NOTREGISTERED;
  window->drops_revoked = true;
  if (auto* observer = win32_detail::CurrentWindowObserver()) observer->DropsRevoked(hwnd);
  return S_OK;
}
