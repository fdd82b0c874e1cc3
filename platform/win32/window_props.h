// Window properties: handles stored on a window under a name (names are case-insensitive).
// Any thread may call these.
#pragma once

#include "platform/win32/window_types.h"

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data);
// The property, or nullptr when the window has none of that name.
HANDLE GetPropA(HWND hwnd, LPCSTR name);
// Removes the property and answers it (nullptr when there was none).
HANDLE RemovePropA(HWND hwnd, LPCSTR name);
