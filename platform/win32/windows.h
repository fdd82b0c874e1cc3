// Windows: classes, creation and destruction, the window procedure chain, parents and children.
// A window belongs to the thread that created it; its procedure runs only on that thread.
#pragma once

#include "platform/win32/window_types.h"

inline constexpr DWORD ERROR_INVALID_INDEX = 1413;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;

// What WM_CREATE carries in lParam.
struct CREATESTRUCTA {
  void* lpCreateParams;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  DWORD style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
};

// Answers a non-zero class number, or 0 (class names are case-insensitive).
WORD RegisterClassA(const WNDCLASSA* window_class);

// Creates a window owned by the calling thread; WS_VISIBLE shows it. The procedure sees
// WM_CREATE first; an answer of -1 destroys the window again and the call answers nullptr.
HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, void* menu, void* instance,
                     void* param);

// Owner thread only. WM_DESTROY goes to the window, then its children go, then WM_NCDESTROY.
BOOL DestroyWindow(HWND hwnd);

BOOL IsWindow(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* process_id);
HWND GetParent(HWND hwnd);
// GW_CHILD: the child at the top of the z-order.
HWND GetWindow(HWND hwnd, UINT command);

// GWLP_WNDPROC only. Setting answers the procedure that was in place, 0 on failure.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);

// Calls `procedure` (0 when it is null).
LRESULT CallWindowProcA(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The default handling: WM_CLOSE destroys the window; everything else answers 0.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
