/*
 * Keeps the table of windows the GUI thread shows and finds windows and controls in it by handle,
 * number or widget. Signal handlers connected here carry a handle and number instead of a pointer,
 * so they look their control up afresh.
 */
#include "platform/gui/shown_windows.h"

#include "platform/gui/gui_thread.h"

namespace gui {

std::unordered_map<HWND, ShownWindow>& ShownWindows() {
  win32::CheckThread(GuiThreadChecker());
  static auto* windows = new std::unordered_map<HWND, ShownWindow>();
  return *windows;
}

// The pointer holds until this window is erased; adding other windows does not move it.
ShownWindow* FindShown(HWND window) {
  auto it = ShownWindows().find(window);
  return it != ShownWindows().end() ? &it->second : nullptr;
}

// Points into the window's `controls`, so it must not be kept while that vector changes.
ShownControl* FindShownControl(HWND window, int number) {
  ShownWindow* shown = FindShown(window);
  return shown != nullptr ? shown->Find(number) : nullptr;
}

ShownControl* ShownWindow::Find(int number) {
  for (ShownControl& control : controls) {
    if (control.number == number) return &control;
  }
  return nullptr;
}

// Climbs from `widget` towards the top window, so the innermost control wins: a text view inside a
// scrolled window is found by either widget.
int ShownWindow::ControlOf(GtkWidget* widget) const {
  for (GtkWidget* w = widget; w != nullptr && w != GTK_WIDGET(top); w = gtk_widget_get_parent(w)) {
    for (const ShownControl& control : controls) {
      if (control.outer == w || control.widget == w) return control.number;
    }
  }
  return 0;
}

gulong ConnectControl(gpointer instance, const char* signal, GCallback handler, HWND window,
                      int number, GConnectFlags flags) {
  // Each connection owns its ControlRef, freed by the notify when the handler goes.
  return g_signal_connect_data(
      instance, signal, handler, new ControlRef{window, number},
      [](gpointer data, GClosure*) { delete static_cast<ControlRef*>(data); }, flags);
}

}  // namespace gui
