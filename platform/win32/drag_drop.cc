#include "platform/win32/drag_drop.h"

#include "platform/win32/window_observer.h"
#include "platform/win32/window_table.h"

HRESULT RevokeDragDrop(HWND hwnd) {
  WindowTable& table = Windows();
  std::scoped_lock lock(table.mutex);
  Window* window = table.Lookup(hwnd);
  if (window == nullptr) return DRAGDROP_E_INVALIDHWND;
  if (window->drops_revoked) return DRAGDROP_E_NOTREGISTERED;
  window->drops_revoked = true;
  if (WindowObserver* observer = CurrentWindowObserver()) observer->DropsRevoked(hwnd);
  return S_OK;
}
