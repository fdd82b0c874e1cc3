#include "platform/cef/webkit/keyboard_events.h"

#include <algorithm>
#include <vector>

#include "platform/cef/include/cef_keyboard_handler.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/key_events.h"

namespace cef_webkit {
namespace {

constexpr std::size_t kMaxPending = 16;

PendingKey PendingOf(const GdkEventKey& event) {
  return PendingKey{event.time, event.keyval, event.state, event.hardware_keycode};
}

// The key's keyval without shift (or caps lock), for symbols shift types.
guint UnshiftedKeyval(const GdkEventKey& event) {
  GdkDisplay* display = event.window != nullptr ? gdk_window_get_display(event.window)
                                                : gdk_display_get_default();
  guint keyval = 0;
  const auto state = static_cast<GdkModifierType>(event.state & ~(GDK_SHIFT_MASK | GDK_LOCK_MASK));
  if (!gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(display),
                                           event.hardware_keycode, state, event.group, &keyval,
                                           nullptr, nullptr, nullptr)) {
    return 0;
  }
  return keyval;
}

// Asks `ask` about each event until one takes the key; true when one did. The handler may wait
// for a window thread whose window closes meanwhile, and the view goes with it: the key then
// ends as taken, and nothing of the view is touched again.
template <typename AskOne>
bool Taken(BrowserView& view, const std::vector<cef_key_event_t>& events, AskOne ask) {
  const int browser = view.identifier();
  for (const cef_key_event_t& key : events) {
    if (ask(key) != 0 || FindView(browser) != &view) return true;
  }
  return false;
}

bool PreKeyTaken(BrowserView& view, GdkEventKey& event) {
  return Taken(view, KeyEventsOf(event, UnshiftedKeyval(event)), [&](const cef_key_event_t& key) {
    int is_keyboard_shortcut = 0;
    return Ask(view.client().get(), &cef_client_t::get_keyboard_handler,
               &cef_keyboard_handler_t::on_pre_key_event, 0, view.browser_arg(), &key,
               static_cast<cef_event_handle_t>(&event), &is_keyboard_shortcut);
  });
}

bool KeyHandled(BrowserView& view, GdkEventKey& event) {
  return Taken(view, KeyEventsOf(event, UnshiftedKeyval(event)), [&](const cef_key_event_t& key) {
    return Ask(view.client().get(), &cef_client_t::get_keyboard_handler,
               &cef_keyboard_handler_t::on_key_event, 0, view.browser_arg(), &key,
               static_cast<cef_event_handle_t>(&event));
  });
}

// Runs before WebKit's own handler: TRUE keeps the key from the page (and from the window). A
// press handed back goes on to WebKit at once: WebKit marks the press it hands back and takes
// the next one it sees for it, so no other key may reach WebKit meanwhile.
gboolean KeyEvent(GtkWidget*, GdkEventKey* event, gpointer data) {
  BrowserView& view = ViewOf(data);
  if (event->type != GDK_KEY_PRESS) return PreKeyTaken(view, *event) ? TRUE : FALSE;
  const PendingKey key = PendingOf(*event);
  std::deque<PendingKey>& pending = view.keyboard().with_page;
  if (auto it = std::find(pending.begin(), pending.end(), key); it != pending.end()) {
    pending.erase(it);
    view.keyboard().handed_back = key;
    return FALSE;
  }
  if (PreKeyTaken(view, *event)) return TRUE;
  pending.push_back(key);
  if (pending.size() > kMaxPending) pending.pop_front();
  return FALSE;
}

// Runs after WebKit's own handler passed a press on, which it does with a press it handed back.
gboolean KeyHandedBack(GtkWidget*, GdkEventKey* event, gpointer data) {
  BrowserView& view = ViewOf(data);
  std::optional<PendingKey>& handed_back = view.keyboard().handed_back;
  if (handed_back != PendingOf(*event)) return FALSE;
  handed_back.reset();
  return KeyHandled(view, *event) ? TRUE : FALSE;
}

}  // namespace

void ConnectKeyboardEvents(BrowserView& view) {
  view.Connect("key-press-event", G_CALLBACK(&KeyEvent));
  view.Connect("key-release-event", G_CALLBACK(&KeyEvent));
  view.Connect("key-press-event", G_CALLBACK(&KeyHandedBack), nullptr, /*after=*/true);
}

}  // namespace cef_webkit
