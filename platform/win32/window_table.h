// The table of all windows of the process, behind one lock. Internal to platform/win32.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win32/thread_queue.h"
#include "platform/win32/window_types.h"

namespace win32_detail {

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<ThreadQueue> owner;
  HWND parent = nullptr;
  std::vector<HWND> children;  // top of the z-order first
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  RECT rect{};  // in the parent's client coordinates; on the screen for a top-level window
  bool drops_revoked = false;
  bool destroying = false;
  std::vector<std::pair<std::string, HANDLE>> properties;
};

struct WindowTable {
  std::mutex mutex;
  std::unordered_map<HWND, Window> windows;

  // With `mutex` held: the window, or nullptr (and last error 1400) when there is none.
  Window* Find(HWND hwnd);
  // The same without touching the last error.
  Window* Lookup(HWND hwnd);
};

WindowTable& Windows();

// Runs `use(window)` with the table locked; answers `missing` (last error 1400) when there is no
// such window.
template <typename Result, typename Use>
Result WithWindow(HWND hwnd, Result missing, Use use) {
  WindowTable& table = Windows();
  std::scoped_lock lock(table.mutex);
  Window* window = table.Find(hwnd);
  return window != nullptr ? use(*window) : missing;
}

// Runs a message sent from another thread on this, the owner thread. `delivered` is false when
// the window went away before it could run.
LRESULT RunSentToWindow(const SentMessage& message, bool* delivered);

// At thread end, on that thread: its windows go without messages.
void ForgetWindowsOfThread(const ThreadQueue& queue);

// The procedure of a live window and whether it belongs to the calling thread.
struct ProcedureLookup {
  bool found = false;
  WNDPROC procedure = nullptr;
  std::shared_ptr<ThreadQueue> owner;
};
ProcedureLookup LookUpProcedure(HWND hwnd);

}  // namespace win32_detail
