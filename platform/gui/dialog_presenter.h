// Shows a dialog for a window thread without blocking the GUI thread: transient for the thread's
// active window and modal within the thread's window group, so only that thread's windows wait.
// The dialog reports its answer from its "response" signal. GUI thread only.
#pragma once

#include <gtk/gtk.h>


#include "platform/win32/window_types.h"

namespace gui {

// `owner`: the window it belongs to (nullptr: none); `thread`: the id of the waiting thread.
void PresentDialog(GtkWindow* dialog, HWND owner, unsigned thread);
// Answers every dialog still shown as if its close box was pressed, so no thread is left
// waiting (the GUI thread is stopping).
void CancelPresentedDialogs();

}  // namespace gui
