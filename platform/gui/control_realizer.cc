/*
 * Hands window events over to the GUI thread, where they build, update or drop entries in the
 * table of shown windows. Posted closures own their data and name windows by handle, since a
 * window can be gone by the time a closure runs. Work on single widgets is left to the control
 * functions called here.
 */
#include "platform/gui/control_realizer.h"

#include "platform/gui/control_widgets.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/window_frame.h"
#include "platform/gui/window_realizer.h"

namespace gui {

void ControlRealizer::Opened(runtime::WindowView view) {
  PostToGuiThread([view = std::move(view)] {
    GtkWidget* top = WindowWidget(view.window);
    if (top == nullptr || !GTK_IS_WINDOW(top)) return;  // made before the GUI thread ran
    ShownWindow& window = ShownWindows()[view.window];
    // A fresh entry replaces an earlier one under the same handle, so the controls are built into
    // an empty list.
    window = ShownWindow{.window = view.window, .top = GTK_WINDOW(top)};
    SetUpFrame(window, view);
    for (const runtime::ControlView& control : view.controls) BuildControl(window, control);
    // Runs last because it looks for sheets among the controls just built.
    BuildSheetPages(window, view);
  });
}

void ControlRealizer::Changed(HWND window, runtime::ControlChange change) {
  PostToGuiThread([window, change = std::move(change)] {
    ShownWindow* shown = FindShown(window);
    if (shown == nullptr) return;
    // Control number 0 stands for the window itself.
    if (change.control == 0) {
      ApplyWindowChange(*shown, change);
    } else if (ShownControl* control = shown->Find(change.control)) {
      ApplyControlChange(*shown, *control, change);
    }
  });
}

void ControlRealizer::Closed(HWND window) {
  PostToGuiThread([window] { ShownWindows().erase(window); });
}

RECT ControlRealizer::WorkArea() {
  // Returned unchanged when there is no display or monitor.
  RECT area{0, 0, 1024, 768};
  CallOnGuiThread([&] {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr) return;
    GdkRectangle r;
    gdk_monitor_get_workarea(monitor, &r);
    // Position and size become edges: x 100 and width 800 give right 900.
    area = {r.x, r.y, r.x + r.width, r.y + r.height};
  });
  return area;
}

void ControlRealizer::ForgetAll() { ShownWindows().clear(); }

GtkWidget* ControlWidget(HWND window, int number) {
  ShownControl* control = FindShownControl(window, number);
  return control != nullptr ? control->widget : nullptr;
}

}  // namespace gui
