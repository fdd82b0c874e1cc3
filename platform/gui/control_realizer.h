// Draws the runtime's windows: each control becomes a GTK widget in its logical window's realised
// area, and what the user does is reported back through runtime::screen. Installed as the
// runtime's window display while the GUI thread runs; it queues every call for the GUI thread.
#pragma once

#include <gtk/gtk.h>

#include "platform/runtime/window_display.h"

namespace gui {

class ControlRealizer : public runtime::WindowDisplay {
 public:
  void Opened(runtime::WindowView view) override;
  void Changed(HWND window, runtime::ControlChange change) override;
  void Closed(HWND window) override;
  // Any thread; waits for the GUI thread.
  RECT WorkArea() override;

  // GUI thread: forgets every window (the GUI thread is stopping).
  void ForgetAll();
};

// GUI thread: the widget of control `number` of the runtime window `window` (an entry, a button,
// a tree view, ...), or nullptr.
GtkWidget* ControlWidget(HWND window, int number);

}  // namespace gui
