// The frame of a runtime window on the GUI thread: its GtkWindow's kind (resizable, close box,
// icon), its thread's window group and modality, the keys it routes to the window thread, and the
// focus, place and state it reports. GUI thread only.
#pragma once

#include "platform/gui/shown_windows.h"

namespace gui {

// Sets up the frame of a window that has just been realised.
void SetUpFrame(ShownWindow& window, const runtime::WindowView& view);
void ApplyWindowChange(ShownWindow& window, const runtime::ControlChange& change);
// Moves and sizes a top-level window as the program asks; a window GTK is still mapping is placed
// once GTK has reported the place it mapped it at. Until the window has caught up, it does not
// report the place it had before; where a window that did not take the place settles is
// reported. An echo of the window's own report is only passed on to GTK.
void PlaceTopLevel(HWND hwnd, GtkWindow* top, const RECT& rect);

}  // namespace gui
