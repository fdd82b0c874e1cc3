/*
 * Keeps one window group for each thread id, made at the first request and held in a map until all
 * are released together.
 */
#include "platform/gui/window_groups.h"

#include <unordered_map>

#include "platform/gui/gui_thread.h"

namespace gui {
namespace {

std::unordered_map<unsigned, GtkWindowGroup*>& Groups() {
  static auto* groups = new std::unordered_map<unsigned, GtkWindowGroup*>();
  return *groups;
}

}  // namespace

GtkWindowGroup* ThreadWindowGroup(unsigned thread) {
  win32::CheckThread(GuiThreadChecker());
  GtkWindowGroup*& group = Groups()[thread];
  if (group == nullptr) group = gtk_window_group_new();
  return group;
}

void JoinThreadGroup(GtkWindow* window, unsigned thread) {
  gtk_window_group_add_window(ThreadWindowGroup(thread), window);
}

void ReleaseThreadGroups() {
  win32::CheckThread(GuiThreadChecker());
  for (auto& [thread, group] : Groups()) g_object_unref(group);
  // Emptied so that a later request makes a new group instead of finding a released pointer.
  Groups().clear();
}

}  // namespace gui
