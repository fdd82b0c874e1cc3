// Key presses delivered to a realised window the way the display delivers them. GUI thread only.
#pragma once

#include <gtk/gtk.h>

namespace testing_support {

// `time` tells one press from the next where that matters (the display's clock runs on).
inline void SendKey(GtkWidget* top, guint keyval, guint modifiers = 0,
                    guint32 time = GDK_CURRENT_TIME) {
  GdkDisplay* display = gtk_widget_get_display(top);
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  guint16 hardware = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys,
                                        &count) &&
      count > 0) {
    hardware = static_cast<guint16>(keys[0].keycode);
  }
  g_free(keys);
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top)));
    event->key.keyval = keyval;
    event->key.state = modifiers;
    event->key.hardware_keycode = hardware;
    event->key.time = time;
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
}

}  // namespace testing_support
