// The open browsers' views, by browser identifier, by window and by web view. GUI thread only.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <vector>

#include "platform/win32/window_types.h"

namespace cef_webkit {

class BrowserView;

BrowserView* FindView(int identifier);
BrowserView* FindViewOfWindow(HWND window);
BrowserView* FindViewOf(WebKitWebView* view);
void AddView(std::unique_ptr<BrowserView> view);
// Takes the view out; it is gone from every lookup from now on.
std::unique_ptr<BrowserView> TakeView(int identifier);
// The identifiers of the open views, oldest first.
std::vector<int> OpenViews();

}  // namespace cef_webkit
