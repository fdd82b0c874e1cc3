/*
 * Passes a view's GTK key events to the client's keyboard handler and decides whether WebKit gets
 * them. A press comes through KeyEvent once on its way to the page and again if WebKit hands it
 * back; the view's with_page queue tells the two apart. The first pass asks PreKeyTaken and queues
 * the press, the second removes it from the queue and asks KeyHandled.
 */
#include "platform/cef/webkit/keyboard_events.h"

#include <vector>

#include "platform/cef/include/cef_keyboard_handler.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/key_events.h"

namespace cef_webkit {
namespace {

// Presses the page handles do not come back, so the queue needs a bound; a 17th entry pushes out
// the oldest.
constexpr std::size_t kMaxPending = 16;

// The time is part of the match, so a repeat of a held key counts as a new press.
PendingKey PendingOf(const GdkEventKey& event) {
  return PendingKey{event.time, event.keyval, event.state, event.hardware_keycode};
}

// The key's keyval without shift (or caps lock), for symbols shift types.
guint UnshiftedKeyval(const GdkEventKey& event) {
  GdkDisplay* display = event.window != nullptr ? gdk_window_get_display(event.window)
                                                : gdk_display_get_default();
  guint keyval = 0;
  // On a US layout Shift+1 arrives as '!' and translates to '1' here; the other modifiers and the
  // group stay as they were.
  const auto state = static_cast<GdkModifierType>(event.state & ~(GDK_SHIFT_MASK | GDK_LOCK_MASK));
  if (!gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(display),
                                           event.hardware_keycode, state, event.group, &keyval,
                                           nullptr, nullptr, nullptr)) {
    return 0;
  }
  return keyval;
}

// Asks on_pre_key_event for each event; true when one was taken.
bool PreKeyTaken(BrowserView& view, const std::vector<cef_key_event_t>& events, GdkEvent* native) {
  for (const cef_key_event_t& key : events) {
    int is_keyboard_shortcut = 0;
    if (Ask(view.client().get(), &cef_client_t::get_keyboard_handler,
            &cef_keyboard_handler_t::on_pre_key_event, 0, view.browser_arg(), &key,
            static_cast<cef_event_handle_t>(native), &is_keyboard_shortcut) != 0) {
      // A taken RAWKEYDOWN ends the loop, so its CHAR is not offered.
      return true;
    }
  }
  return false;
}

bool KeyHandled(BrowserView& view, const std::vector<cef_key_event_t>& events, GdkEvent* native) {
  for (const cef_key_event_t& key : events) {
    if (Ask(view.client().get(), &cef_client_t::get_keyboard_handler,
            &cef_keyboard_handler_t::on_key_event, 0, view.browser_arg(), &key,
            static_cast<cef_event_handle_t>(native)) != 0) {
      return true;
    }
  }
  return false;
}

// Runs before WebKit's own handler: TRUE keeps the key from the page (and from the window).
gboolean KeyEvent(GtkWidget*, GdkEventKey* event, gpointer data) {
  BrowserView& view = ViewOf(data);
  const std::vector<cef_key_event_t> events = KeyEventsOf(*event, UnshiftedKeyval(*event));
  GdkEvent* native = reinterpret_cast<GdkEvent*>(event);
  if (event->type != GDK_KEY_PRESS) return PreKeyTaken(view, events, native) ? TRUE : FALSE;
  std::deque<PendingKey>& pending = view.keyboard().with_page;
  const PendingKey key = PendingOf(*event);
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (*it != key) continue;
    // Erased before the handler runs, so the loop's iterator is not used after client code that
    // could change the queue.
    pending.erase(it);  // handed back: the page did not handle it
    return KeyHandled(view, events, native) ? TRUE : FALSE;
  }
  if (PreKeyTaken(view, events, native)) return TRUE;
  // Only a press let through to the page is remembered; one taken above does not reach WebKit and
  // so cannot be handed back.
  pending.push_back(key);
  if (pending.size() > kMaxPending) pending.pop_front();
  return FALSE;
}

}  // namespace

void ConnectKeyboardEvents(BrowserView& view) {
  view.Connect("key-press-event", G_CALLBACK(&KeyEvent));
  view.Connect("key-release-event", G_CALLBACK(&KeyEvent));
}

}  // namespace cef_webkit
