// The GUI thread: one dedicated thread that runs the GTK main loop and owns every GTK and WebKit
// object. It is neither the first thread nor a window thread. While it waits for another thread
// (a SendMessageA to a window thread) it runs nested iterations of its main context, so input,
// repaints and calls from other threads keep flowing. Messages sent to it run from its main loop.
#pragma once

#include <functional>

#include "platform/win32/thread_checker.h"

namespace gui {

// Starts the GUI thread if it is not running (any thread; safe against two callers). Windows
// created from then on are realised there. Answers false when GTK cannot open a display.
bool StartGuiThread();
// Ends the main loop, runs what was already queued for it and waits for the thread. Not on the
// GUI thread.
void StopGuiThread();
bool IsGuiThread();
// Bound to the GUI thread while it runs: functions that run only there check it.
const win32::ThreadChecker& GuiThreadChecker();

// Runs `task` on the GUI thread and waits for it; the calling thread runs messages sent to it
// meanwhile. On the GUI thread it runs at once. Answers false (task not run) when there is no GUI
// thread.
bool CallOnGuiThread(std::function<void()> task);
// Queues `task` for the GUI thread's main loop and never blocks. Tasks run in the order queued.
bool PostToGuiThread(std::function<void()> task);

}  // namespace gui
