// The browser side of the C API over WebKitGTK: the process functions (cef_initialize,
// cef_shutdown, ...) and the browser creators. The program installs it once at start-up, before
// any thread calls those functions.
#pragma once

namespace cef_webkit {

void InstallBrowserSide();

}  // namespace cef_webkit
