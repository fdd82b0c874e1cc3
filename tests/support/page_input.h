// Input into a browser's page as the user gives it: the events go to the view's widget on the
// GUI thread, so WebKit handles them as real input.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <initializer_list>

#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "tests/support/browser_fixture.h"

namespace webkit_test {

// Sends events of these types (button or motion) at (x, y) of the page; button events of
// `button` (1 the left, 3 the right).
inline void SendToPage(cef_browser_t* browser, std::initializer_list<GdkEventType> types, double x,
                       double y, guint button = 1) {
  WithHost(browser, [&](cef_browser_host_t* host) {
    HWND window = reinterpret_cast<HWND>(host->get_window_handle(host));
    gui::CallOnGuiThread([&] {
      cef_webkit::BrowserView* view = cef_webkit::FindViewOfWindow(window);
      ASSERT_NE(view, nullptr);
      GtkWidget* widget = GTK_WIDGET(view->web_view());
      GdkDevice* mouse =
          gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
      for (GdkEventType type : types) {
        GdkEvent* event = gdk_event_new(type);
        if (type == GDK_MOTION_NOTIFY) {
          event->motion.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
          event->motion.send_event = TRUE;
          event->motion.time = GDK_CURRENT_TIME;
          event->motion.x = x;
          event->motion.y = y;
        } else {
          event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
          event->button.send_event = TRUE;
          event->button.time = GDK_CURRENT_TIME;
          event->button.x = x;
          event->button.y = y;
          event->button.button = button;
        }
        gdk_event_set_device(event, mouse);
        gtk_widget_event(widget, event);
        gdk_event_free(event);
      }
    });
  });
}

// A click into the page: WebKit asks before unloading only a page the user has touched.
inline void ClickPage(cef_browser_t* browser) {
  SendToPage(browser, {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}, 20, 20);
}

// Ends the page's web process, as a crash or the system would.
inline void EndPageProcess(cef_browser_t* browser) {
  WithHost(browser, [](cef_browser_host_t* host) {
    HWND window = reinterpret_cast<HWND>(host->get_window_handle(host));
    gui::CallOnGuiThread([window] {
      webkit_web_view_terminate_web_process(cef_webkit::FindViewOfWindow(window)->web_view());
    });
  });
}

}  // namespace webkit_test
