/*
 * Turns GTK input signals on a widget into window messages for the HWND carried as signal data.
 * ConnectInputEvents asks for the events and connects the handlers; each handler maps a GDK event
 * to a message and posts it, so the GUI thread does not wait for the window's thread. The input
 * handlers return FALSE, which lets GTK go on with its own handling, while the close handler stops
 * it.
 */
#include "platform/gui/input_events.h"

#include "platform/gui/gui_thread.h"
#include "platform/gui/virtual_keys.h"
#include "platform/win32/messages.h"

namespace gui {
namespace {

HWND WindowOf(gpointer data) { return static_cast<HWND>(data); }

WPARAM MouseFlags(guint state) {
  WPARAM flags = 0;
  if (state & GDK_BUTTON1_MASK) flags |= MK_LBUTTON;
  // GDK counts left, middle, right: button 2 is MK_MBUTTON and button 3 MK_RBUTTON. Left button
  // with Shift gives 0x0001 | 0x0004 = 0x0005.
  if (state & GDK_BUTTON2_MASK) flags |= MK_MBUTTON;
  if (state & GDK_BUTTON3_MASK) flags |= MK_RBUTTON;
  if (state & GDK_SHIFT_MASK) flags |= MK_SHIFT;
  if (state & GDK_CONTROL_MASK) flags |= MK_CONTROL;
  return flags;
}

// Fractions are cut off, x goes in the low word and y in the high word: (10.7, 20.2) becomes 20 *
// 65536 + 10 = 1310730.
LPARAM Point(double x, double y) { return MAKELPARAM(static_cast<int>(x), static_cast<int>(y)); }

// Pointer events bubble up from child windows; only the window under the pointer takes them.
bool OnOwnArea(GtkWidget* widget, GdkWindow* window) { return window == gtk_widget_get_window(widget); }

gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer data) {
  // GDK adds its own double and triple press events to the plain presses. Dropping them leaves one
  // down message for each press.
  if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) return FALSE;
  // Without this test a press on a child that bubbles up would be posted to the parent too, with
  // coordinates of the child.
  if (!OnOwnArea(widget, event->window)) return FALSE;
  bool down = event->type == GDK_BUTTON_PRESS;
  UINT message = 0;
  switch (event->button) {
    case 1: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
    case 2: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
    case 3: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
    default: return FALSE;
  }
  PostMessageA(WindowOf(data), message, MouseFlags(event->state), Point(event->x, event->y));
  return FALSE;
}

gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
  if (!OnOwnArea(widget, event->window)) return FALSE;
  PostMessageA(WindowOf(data), WM_MOUSEMOVE, MouseFlags(event->state), Point(event->x, event->y));
  return FALSE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  int key = VirtualKeyFromKeyval(event->keyval);
  // A key without a virtual-key code posts nothing, but GTK still handles it.
  if (key == 0) return FALSE;
  UINT message = event->type == GDK_KEY_PRESS ? WM_KEYDOWN : WM_KEYUP;
  PostMessageA(WindowOf(data), message, static_cast<WPARAM>(key), 1);
  return FALSE;
}

// Serves both focus signals; `in` tells which one came.
gboolean OnFocus(GtkWidget*, GdkEventFocus* event, gpointer data) {
  PostMessageA(WindowOf(data), event->in ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
  return FALSE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  PostMessageA(WindowOf(data), WM_CLOSE, 0, 0);
  return TRUE;  // the owner decides whether the window goes
}

}  // namespace

void ConnectInputEvents(GtkWidget* widget, HWND hwnd) {
  win32::CheckThread(GuiThreadChecker());
  // GDK delivers only the event kinds a widget has asked for, so the signals below depend on this
  // mask.
  gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_POINTER_MOTION_MASK | GDK_KEY_PRESS_MASK |
                                    GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  // The handle itself is the signal data, so there is nothing to free when the widget goes.
  gpointer data = hwnd;
  g_signal_connect(widget, "button-press-event", G_CALLBACK(OnButton), data);
  g_signal_connect(widget, "button-release-event", G_CALLBACK(OnButton), data);
  g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnMotion), data);
  g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKey), data);
  g_signal_connect(widget, "key-release-event", G_CALLBACK(OnKey), data);
  g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnFocus), data);
  g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocus), data);
  // Only a top-level window has a close box.
  if (GTK_IS_WINDOW(widget)) g_signal_connect(widget, "delete-event", G_CALLBACK(OnDelete), data);
}

}  // namespace gui
