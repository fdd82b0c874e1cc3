// The display that shows windows (the GUI thread) follows the window table through this
// interface. Calls come on the thread that made the change, with the window table locked, in the
// order of the changes: an observer must not block and must not call window functions.
#pragma once

#include <string_view>
#include <vector>

#include "platform/win32/window_types.h"

namespace win32_detail {

class WindowObserver {
 public:
  virtual ~WindowObserver() = default;

  // `rect` is in the parent's client coordinates (on the screen for a top-level window);
  // `visible` is the window's own visibility, not its parent's.
  virtual void Created(HWND hwnd, HWND parent, const RECT& rect, bool visible,
                       std::string_view title) = 0;
  virtual void Destroyed(HWND hwnd) = 0;
  virtual void Placed(HWND hwnd, const RECT& rect, bool visible) = 0;
  virtual void Restacked(HWND parent, const std::vector<HWND>& children_top_first) = 0;
  virtual void Invalidated(HWND hwnd) = 0;
  virtual void DropsRevoked(HWND hwnd) = 0;
};

// Installs the observer (nullptr: none). Windows that exist already are not reported again.
void SetWindowObserver(WindowObserver* observer);

// With the window table locked: the observer, or nullptr.
WindowObserver* CurrentWindowObserver();

}  // namespace win32_detail
