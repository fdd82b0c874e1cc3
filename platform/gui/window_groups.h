// One GtkWindowGroup per window thread: a modal dialog grabs input only within its group, so the
// windows of other threads keep working while one thread's dialog is up. GUI thread only.
#pragma once

#include <gtk/gtk.h>

namespace gui {

// The group of the windows of thread `thread` (a thread id), made on first use.
GtkWindowGroup* ThreadWindowGroup(unsigned thread);
// Puts `window` into the thread's group.
void JoinThreadGroup(GtkWindow* window, unsigned thread);
// Drops every group (when the GUI thread stops).
void ReleaseThreadGroups();

}  // namespace gui
