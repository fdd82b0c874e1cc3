/*
 * Keeps each window's named handles as a list of name and handle pairs inside its table entry. The
 * calls reach that list through WithWindow, so they run under the table lock, and an unknown
 * window gives FALSE or a null handle. They share one linear search that ignores case.
 */
#include "platform/win32/window_props.h"

#include <strings.h>

#include <algorithm>

#include "platform/win32/errors.h"
#include "platform/win32/window_table.h"

using win32_detail::Window;
using win32_detail::WithWindow;

namespace {

// Needs the table lock held and a non-null name; the iterator is good only until the list changes.
auto FindProperty(Window& window, LPCSTR name) {
  return std::find_if(window.properties.begin(), window.properties.end(),
                      [name](const auto& p) { return ::strcasecmp(p.first.c_str(), name) == 0; });
}

}  // namespace

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  return WithWindow(hwnd, FALSE, [&](Window& window) {
    if (name == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    auto it = FindProperty(window, name);
    if (it != window.properties.end()) {
      // Setting "ICON" after "icon" replaces the handle and keeps the first spelling.
      it->second = data;
    } else {
      window.properties.emplace_back(name, data);
    }
    return TRUE;
  });
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
  return WithWindow(hwnd, HANDLE{}, [&](Window& window) -> HANDLE {
    auto it = name != nullptr ? FindProperty(window, name) : window.properties.end();
    return it != window.properties.end() ? it->second : nullptr;
  });
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
  return WithWindow(hwnd, HANDLE{}, [&](Window& window) -> HANDLE {
    auto it = name != nullptr ? FindProperty(window, name) : window.properties.end();
    if (it == window.properties.end()) return nullptr;
    // Copied first, because erasing invalidates the iterator.
    HANDLE data = it->second;
    window.properties.erase(it);
    return data;
  });
}
