// The browser side's start-up and shut-down behind cef_initialize and cef_shutdown.
#pragma once

#include "platform/cef/include/cef_app.h"
#include "platform/cef/include/cef_process.h"
#include "platform/cef/include/cef_settings.h"

namespace cef_webkit {

// Any thread; once until ShutDown (a second call answers 1 and keeps nothing): starts the GUI
// thread when it is not running, asks the application for its command line and custom
// schemes, makes the web context, and posts on_context_initialized to the GUI thread.
int Initialize(const cef_main_args_t* args, const cef_settings_t* settings, cef_app_t* app);
// The exit code of the last failed Initialize (0: none).
int InitializationExitCode();
// Any thread but the GUI thread: closes every browser left, releases the web context and the
// application, and stops the GUI thread when Initialize started it.
void ShutDown();
// Whether the browser side runs (between Initialize and ShutDown).
bool IsRunning();

}  // namespace cef_webkit
