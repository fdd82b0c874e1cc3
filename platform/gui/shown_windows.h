// Internal to platform/gui: the runtime windows the GUI thread shows, with their controls'
// widgets. GUI thread only.
#pragma once

#include <gtk/gtk.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/window_display.h"

namespace gui {

struct ShownControl {
  int number = 0;
  int parent = 0;
  runtime::ControlKind kind = runtime::ControlKind::Prompt;
  HWND handle = nullptr;
  GtkWidget* outer = nullptr;   // what stands in the control's area (a scrolled window, ...)
  GtkWidget* widget = nullptr;  // the entry, text view, tree view, notebook, button, ...
  unsigned generation = 0;      // of the last write of the program the widget shows
  unsigned rows_generation = 0;
  int max_length = 0;
  std::vector<int> tabs{};  // a sheet's tab numbers, by page
  // Handlers of the user's changes, blocked while the program writes: {instance, handler id}.
  std::vector<std::pair<gpointer, gulong>> user_handlers{};
};

struct ShownWindow {
  HWND window = nullptr;
  GtkWindow* top = nullptr;
  std::vector<ShownControl> controls{};
  std::vector<runtime::RoutedKey> keys{};
  RECT placed{};
  RECT reported{};  // the place last reported to the window's thread
  // The place the program last gave it; until `settling_until` (monotonic time), configure events
  // that show another place answer an earlier one.
  RECT requested{};
  gint64 settling_until = 0;
  bool configured = false;  // GTK has reported a place since it mapped the window
  bool maximized = false;
  bool minimized = false;

  ShownControl* Find(int number);
  // The control whose widget holds `widget` (0: none).
  int ControlOf(GtkWidget* widget) const;
};

// The windows shown now, by handle.
std::unordered_map<HWND, ShownWindow>& ShownWindows();
ShownWindow* FindShown(HWND window);
ShownControl* FindShownControl(HWND window, int number);

// What a signal handler of a control or window needs: freed when the handler goes.
struct ControlRef {
  HWND window;
  int number;
};
// Connects `handler` with a ControlRef of its own.
gulong ConnectControl(gpointer instance, const char* signal, GCallback handler, HWND window,
                      int number, GConnectFlags flags = GConnectFlags(0));

// Runs `write` with the control's user-change handlers blocked.
template <typename Write>
void WithoutUserHandlers(ShownControl& control, Write write) {
  for (auto& [instance, id] : control.user_handlers) g_signal_handler_block(instance, id);
  write();
  for (auto& [instance, id] : control.user_handlers) g_signal_handler_unblock(instance, id);
}

}  // namespace gui
