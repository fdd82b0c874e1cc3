/*
 * Manages windows in one process-wide table behind a mutex, with a separately locked list of
 * window classes. Creation finds the class procedure, enters the window under the table lock and
 * sends WM_CREATE once the lock is released. Destruction checks the owner thread, sends its
 * messages unlocked and then erases the subtree. Procedures can call back into these functions and
 * the mutex is not recursive, so the table lock must not be held while one runs. The window
 * observer, by contrast, is told of changes with the lock held.
 */
#include "platform/win32/windows.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/win32/errors.h"
#include "platform/win32/messages.h"
#include "platform/win32/thread_id.h"
#include "platform/win32/window_observer.h"
#include "platform/win32/window_table.h"

using win32_detail::CurrentThreadQueue;
using win32_detail::CurrentThreadQueueShared;
using win32_detail::CurrentWindowObserver;
using win32_detail::Window;
using win32_detail::WindowObserver;
using win32_detail::Windows;
using win32_detail::WindowTable;
using win32_detail::WithWindow;

namespace {

struct WindowClass {
  std::string name;
  WNDPROC procedure;
};

std::mutex class_mutex;
// Call with class_mutex held. The list is never freed, so it stays usable while the process exits.
std::vector<WindowClass>& Classes() {
  static auto* classes = new std::vector<WindowClass>();
  return *classes;
}

// Null means either an unknown class or one registered without a procedure; CreateWindowExA
// refuses both alike.
WNDPROC ClassProcedure(LPCSTR name) {
  std::scoped_lock lock(class_mutex);
  for (const WindowClass& c : Classes()) {
    if (::strcasecmp(c.name.c_str(), name) == 0) return c.procedure;
  }
  return nullptr;
}

HWND NewHandle() {
  // Handles are never reused, so a stale handle never reaches a newer window.
  static std::atomic<std::uintptr_t> next{0x10000};
  // fetch_add answers the old value, so the first handle is 0x10000 and the next 0x10004. Being
  // atomic, it needs no table lock.
  return reinterpret_cast<HWND>(next.fetch_add(4));
}

// With the table locked: unlinks `hwnd` and its descendants and tells the observer.
void EraseTree(WindowTable& table, HWND hwnd) {
  auto it = table.windows.find(hwnd);
  if (it == table.windows.end()) return;
  // A copy, because each child removes itself from the original list during the loop.
  std::vector<HWND> children = it->second.children;
  for (HWND child : children) EraseTree(table, child);
  // The iterator is still good here: erasing other entries of an unordered_map does not invalidate
  // it.
  if (Window* parent = table.Lookup(it->second.parent)) std::erase(parent->children, hwnd);
  table.windows.erase(hwnd);
  // Descendants are reported before their parent. The table is locked, so the observer must not
  // call anything that locks it again.
  if (WindowObserver* observer = CurrentWindowObserver()) observer->Destroyed(hwnd);
}

void DestroyTree(HWND hwnd) {
  std::vector<HWND> children;
  {
    WindowTable& table = Windows();
    std::scoped_lock lock(table.mutex);
    Window* window = table.Find(hwnd);
    // A DestroyWindow made from inside the window's own WM_DESTROY handler stops here; without the
    // flag the two would recurse without end.
    if (window == nullptr || window->destroying) return;
    window->destroying = true;
  }
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  {
    WindowTable& table = Windows();
    std::scoped_lock lock(table.mutex);
    // Read only now, since the WM_DESTROY handler may have added or removed children. Lookup
    // leaves the last error alone if the window has gone meanwhile.
    if (Window* window = table.Lookup(hwnd)) children = window->children;
  }
  for (HWND child : children) DestroyTree(child);
  // For a parent P with a child C the order is P WM_DESTROY, C WM_DESTROY, C WM_NCDESTROY, P
  // WM_NCDESTROY.
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  WindowTable& table = Windows();
  std::scoped_lock lock(table.mutex);
  // Children added after the list was copied go here too, without messages.
  EraseTree(table, hwnd);
}

}  // namespace

namespace win32_detail {

// The pointer is good only while the mutex is held, as another thread could otherwise erase the
// entry.
Window* WindowTable::Lookup(HWND hwnd) {
  auto it = hwnd != nullptr ? windows.find(hwnd) : windows.end();
  return it != windows.end() ? &it->second : nullptr;
}

Window* WindowTable::Find(HWND hwnd) {
  Window* window = Lookup(hwnd);
  if (window == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

WindowTable& Windows() {
  // Never destroyed: threads may still look windows up while the process exits.
  static auto* table = new WindowTable();
  return *table;
}

// Copies the procedure and owner out so that the caller can use them after the lock is released;
// the shared pointer keeps the queue alive meanwhile.
ProcedureLookup LookUpProcedure(HWND hwnd) {
  return WithWindow(hwnd, ProcedureLookup{}, [](Window& window) {
    return ProcedureLookup{true, window.procedure, window.owner};
  });
}

LRESULT RunSentToWindow(const SentMessage& message, bool* delivered) {
  ProcedureLookup lookup = LookUpProcedure(message.hwnd);
  if (lookup.found) win32::CheckThread(lookup.owner->owner_thread());
  *delivered = lookup.found && lookup.owner.get() == &CurrentThreadQueue();
  // A procedure may answer 0 as well, so only *delivered tells whether it ran.
  if (!*delivered) return 0;
  return CallWindowProcA(lookup.procedure, message.hwnd, message.message, message.wparam,
                         message.lparam);
}

void ForgetWindowsOfThread(const ThreadQueue& queue) {
  win32::CheckThread(queue.owner_thread());
  WindowTable& table = Windows();
  std::scoped_lock lock(table.mutex);
  // Collected first, because EraseTree removes entries from the map being walked.
  std::vector<HWND> owned;
  for (const auto& [hwnd, window] : table.windows) {
    if (window.owner.get() == &queue) owned.push_back(hwnd);
  }
  // A window may already have gone with its parent; EraseTree then returns at once.
  for (HWND hwnd : owned) EraseTree(table, hwnd);
}

}  // namespace win32_detail

WORD RegisterClassA(const WNDCLASSA* window_class) {
  if (window_class == nullptr || window_class->lpszClassName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Held across both the search and the insertion, so two threads cannot register the same name.
  std::scoped_lock lock(class_mutex);
  for (const WindowClass& c : Classes()) {
    if (::strcasecmp(c.name.c_str(), window_class->lpszClassName) == 0) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  Classes().push_back({window_class->lpszClassName, window_class->lpfnWndProc});
  // Taken from the size after the insertion: the first class gets 0xC001, the second 0xC002.
  return static_cast<WORD>(0xC000 + Classes().size());
}

HWND CreateWindowExA(DWORD, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                     int width, int height, HWND parent, void*, void*, void* param) {
  WNDPROC procedure = class_name != nullptr ? ClassProcedure(class_name) : nullptr;
  if (procedure == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  HWND hwnd = NewHandle();
  {
    WindowTable& table = Windows();
    std::scoped_lock lock(table.mutex);
    Window* parent_window = nullptr;
    // An unknown parent fails with the last error set by Find, before any entry is made.
    if (parent != nullptr && (parent_window = table.Find(parent)) == nullptr) return nullptr;
    // Inserting may rehash the map, but its elements do not move, so parent_window stays good.
    Window& window = table.windows[hwnd];
    window.handle = hwnd;
    window.owner = CurrentThreadQueueShared();
    window.parent = parent;
    window.procedure = procedure;
    window.style = style;
    // Negative sizes count as zero: x 10 with width -5 gives left and right both 10.
    window.rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (parent_window != nullptr) parent_window->children.insert(parent_window->children.begin(), hwnd);
    if (WindowObserver* observer = CurrentWindowObserver()) {
      observer->Created(hwnd, parent, window.rect, (style & WS_VISIBLE) != 0,
                        window_name != nullptr ? window_name : "");
    }
  }
  // The struct has height before width and y before x; swapping them would still compile. It lives
  // on this stack, so the procedure must not keep the pointer.
  CREATESTRUCTA create{param,  parent, height, width, y, x, style, window_name, class_name};
  // On -1 the window is already in the table, so it gets the full destruction, messages included.
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  BOOL owned = WithWindow(hwnd, FALSE, [](Window& window) {
    if (window.owner.get() == &CurrentThreadQueue()) return TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  });
  // Outside the lambda, because DestroyTree takes the table lock itself.
  if (owned) DestroyTree(hwnd);
  return owned;
}

BOOL IsWindow(HWND hwnd) {
  WindowTable& table = Windows();
  std::scoped_lock lock(table.mutex);
  // Checks the map directly, so a missing window leaves the last error unchanged.
  return hwnd != nullptr && table.windows.contains(hwnd) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* process_id) {
  return WithWindow(hwnd, DWORD{0}, [&](Window& window) {
    if (process_id != nullptr) *process_id = GetCurrentProcessId();
    return window.owner->ThreadId();
  });
}

HWND GetParent(HWND hwnd) {
  return WithWindow(hwnd, HWND{}, [](Window& window) { return window.parent; });
}

HWND GetWindow(HWND hwnd, UINT command) {
  return WithWindow(hwnd, HWND{}, [&](Window& window) -> HWND {
    if (command != GW_CHILD) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // Having no children is not an error: the last error stays as it was.
    return window.children.empty() ? nullptr : window.children.front();
  });
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  return WithWindow(hwnd, LONG_PTR{0}, [&](Window& window) -> LONG_PTR {
    // Creation refuses a null procedure and so does this, so the previous one is never null and an
    // answer of 0 always means failure.
    if (index != GWLP_WNDPROC || value == 0) {
      SetLastError(index != GWLP_WNDPROC ? ERROR_INVALID_INDEX : ERROR_INVALID_PARAMETER);
      return 0;
    }
    WNDPROC previous = window.procedure;
    window.procedure = reinterpret_cast<WNDPROC>(value);
    return reinterpret_cast<LONG_PTR>(previous);
  });
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  return WithWindow(hwnd, LONG_PTR{0}, [&](Window& window) -> LONG_PTR {
    if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(window.procedure);
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  });
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return procedure != nullptr ? procedure(hwnd, message, wparam, lparam) : 0;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(hwnd);
  return 0;
}
