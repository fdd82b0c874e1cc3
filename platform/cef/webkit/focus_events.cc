// Keyboard focus reaching and leaving the view, as the focus handler and the cached state see it.
#include "platform/cef/include/cef_focus_handler.h"
#include "platform/cef/webkit/browser_view.h"

namespace cef_webkit {
namespace {

gboolean FocusIn(GtkWidget*, GdkEvent*, gpointer data) {
  BrowserView& view = ViewOf(data);
  view.state().Update([](BrowserFacts& facts) { facts.focused = true; });
  Tell(view.client().get(), &cef_client_t::get_focus_handler, &cef_focus_handler_t::on_got_focus,
       view.browser_arg());
  return FALSE;
}

gboolean FocusOut(GtkWidget*, GdkEvent*, gpointer data) {
  ViewOf(data).state().Update([](BrowserFacts& facts) { facts.focused = false; });
  return FALSE;
}

}  // namespace

void ConnectFocusEvents(BrowserView& view) {
  view.Connect("focus-in-event", G_CALLBACK(&FocusIn));
  view.Connect("focus-out-event", G_CALLBACK(&FocusOut));
}

}  // namespace cef_webkit
