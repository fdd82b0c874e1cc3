#include "platform/win32/window_observer.h"

#include "platform/win32/window_table.h"

namespace win32_detail {
namespace {

WindowObserver* current_observer = nullptr;  // guarded by the window table's lock

}  // namespace

void SetWindowObserver(WindowObserver* observer) {
  WindowTable& table = Windows();
  std::scoped_lock lock(table.mutex);
  current_observer = observer;
}

WindowObserver* CurrentWindowObserver() { return current_observer; }

}  // namespace win32_detail
