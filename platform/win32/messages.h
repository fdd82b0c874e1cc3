// Sent and posted messages. A send to a window of the calling thread calls its procedure at once;
// a send to another thread's window waits for the answer, and while it waits the calling thread
// runs every message sent to it. Posted messages run only from the owner's message loop.
#pragma once

#include "platform/win32/window_types.h"

// Answers the window procedure's result; 0 at once, with last error 1400, when the window does not
// exist, is destroyed before the message runs, or its thread has ended.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// Never blocks. FALSE with last error 1400 for a window that does not exist or whose thread ended.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// Posts WM_QUIT (wParam = exit code) to the calling thread.
void PostQuitMessage(int exit_code);

// Take the calling thread's next posted message, running sent messages first. No filtering:
// `hwnd`, `filter_min` and `filter_max` must be nullptr, 0, 0. GetMessageA waits and answers 0
// for WM_QUIT, -1 on a bad argument; PeekMessageA answers FALSE when there is none.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max);
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove);
// Owner thread only: runs the message's window procedure.
LRESULT DispatchMessageA(const MSG* msg);
