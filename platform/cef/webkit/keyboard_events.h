// Key presses on a view as the keyboard handler hears them: on_pre_key_event before the page
// (RAWKEYDOWN, then CHAR when the key types a character; KEYUP for a release), where a handled
// event stops the key; on_key_event with the same events when the page left a press unhandled
// (WebKit hands such a press back to the widget, which is how it is told apart). WebKit never
// hands back releases or the arrow keys, so those get no on_key_event. GUI thread only.
#pragma once

#include <gdk/gdk.h>

#include <deque>

namespace cef_webkit {

// A press the page has, kept until WebKit hands it back or newer presses push it out.
struct PendingKey {
  guint32 time = 0;
  guint keyval = 0;
  guint state = 0;
  guint16 hardware_keycode = 0;

  bool operator==(const PendingKey&) const = default;
};

struct KeyboardRelay {
  std::deque<PendingKey> with_page;
};

}  // namespace cef_webkit
