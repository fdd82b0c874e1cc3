// The window of our window layer that a browser's view is shown in, owned by the GUI thread: a
// child of the window info's parent window at its bounds, or a top-level window of its own.
// Its destruction (the parent's included) closes the browser. GUI thread only.
#pragma once

#include "platform/cef/include/cef_window_info.h"
#include "platform/win32/window_types.h"

namespace cef_webkit {

// nullptr when the parent window is gone.
HWND CreateBrowserWindow(const cef_window_info_t& info, bool visible);

}  // namespace cef_webkit
