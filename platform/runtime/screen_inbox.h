// Internal to platform/runtime: the queue that carries a window's screen reports from any thread
// to the window's thread, and the table that finds it by the window's handle.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/win32/window_types.h"

namespace runtime {

// Messages of the runtime's window class.
inline constexpr UINT kMessagePostedEvent = WM_USER + 0x7E0;  // wParam event, lParam control
inline constexpr UINT kMessageScreen = WM_USER + 0x7E1;       // screen reports are waiting

struct ScreenNotice {
  enum class Kind {
    Edited,
    Pressed,
    Toggled,
    RowSelected,
    RowChosen,
    TabChanging,
    Key,
    Activated,
    Focused,
    Placed,
    Close
  };
  Kind kind = Kind::Pressed;
  int control = 0;
  int number = 0;  // row, tab, key code, or 1/0 for a check box
  int state = 0;   // key state
  unsigned generation = 0;
  std::string text{};
  RECT rect{};
  bool maximized = false;
  bool minimized = false;
};

class ScreenInbox {
 public:
  explicit ScreenInbox(HWND window) : window_(window) {}
  // Any thread.
  void Push(ScreenNotice notice);
  // The window thread.
  std::deque<ScreenNotice> Take();

 private:
  HWND window_;
  std::mutex mutex_;
  std::deque<ScreenNotice> notices_;
};

void RegisterInbox(HWND window, std::shared_ptr<ScreenInbox> inbox);
void UnregisterInbox(HWND window);

}  // namespace runtime
