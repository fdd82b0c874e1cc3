// Key presses into a browser's page as the user types them: the page's view takes the keyboard
// focus (as after a click into it), and each press has a time of its own, as the display gives.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <initializer_list>
#include <utility>

#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/gui/gui_thread.h"
#include "tests/support/gui_keys.h"

namespace testing_support {

class PageKeys {
 public:
  // `browser_window` is the browser's window (its host's window handle).
  explicit PageKeys(HWND browser_window) {
    gui::CallOnGuiThread([&] {
      cef_webkit::BrowserView* view = cef_webkit::FindViewOfWindow(browser_window);
      ASSERT_NE(view, nullptr);
      GtkWidget* widget = GTK_WIDGET(view->web_view());
      gtk_widget_grab_focus(widget);
      top_ = gtk_widget_get_toplevel(widget);
    });
  }
  bool focused() const { return top_ != nullptr; }

  // The keys in one go, as from one burst of typing.
  void Press(std::initializer_list<std::pair<guint, guint>> keys) {
    gui::CallOnGuiThread([&] {
      for (const auto& [keyval, modifiers] : keys) SendKey(top_, keyval, modifiers, time_ += 10);
    });
  }
  void Press(guint keyval, guint modifiers = 0) { Press({{keyval, modifiers}}); }

 private:
  GtkWidget* top_ = nullptr;
  guint32 time_ = 1000;
};

}  // namespace testing_support
