/*
 * Keeps a map from window handles to GTK widgets and brings it up to date on the GUI thread. The
 * observer methods do no GTK work themselves: they copy their arguments into a job for the GUI
 * thread, and the job looks the window up when it runs. A change to a window that is not in the
 * map is dropped, so a window must be created before its other changes and a parent before its
 * children. WindowWidget and EmbedWidget reach the same map through the current realizer, and an
 * embedded widget follows its window's size until either is destroyed.
 */
#include "platform/gui/window_realizer.h"

#include <algorithm>
#include <string>

#include "platform/gui/gui_thread.h"
#include "platform/gui/input_events.h"
#include "platform/gui/window_frame.h"

namespace gui {
namespace {

// Set by the constructor and cleared by the destructor; while it is null, the free functions treat
// windows as not realised.
WindowRealizer* current = nullptr;  // GUI thread only

// An inverted rectangle counts as empty, so no negative size reaches GTK.
int Width(const RECT& r) { return std::max<int>(r.right - r.left, 0); }
int Height(const RECT& r) { return std::max<int>(r.bottom - r.top, 0); }

void SetShown(GtkWidget* widget, bool visible) {
  if (visible) {
    gtk_widget_show(widget);
  } else {
    gtk_widget_hide(widget);
  }
}

// A zero size would let GTK pick a natural size; 1x1 is as close to nothing as it gets.
void SetSize(GtkWidget* widget, const RECT& rect) {
  gtk_widget_set_size_request(widget, std::max(Width(rect), 1), std::max(Height(rect), 1));
}

// The owner of an embedded widget destroyed it: the window lets it go.
void ForgetEmbedded(GtkWidget*, gpointer hwnd) {
  // Looks the window up by its handle, since a pointer to the record would dangle once the window
  // has left the map.
  WindowRealizer::Realized* realized =
      current != nullptr ? current->Find(static_cast<HWND>(hwnd)) : nullptr;
  if (realized == nullptr) return;
  realized->embedded_destroyed.Disconnect();
  realized->embedded = {};
}

}  // namespace

GtkWidget* WindowWidget(HWND hwnd) {
  win32::CheckThread(GuiThreadChecker());
  WindowRealizer::Realized* realized = current != nullptr ? current->Find(hwnd) : nullptr;
  return realized != nullptr ? realized->widget.get() : nullptr;
}

bool EmbedWidget(HWND hwnd, GtkWidget* widget) {
  win32::CheckThread(GuiThreadChecker());
  WindowRealizer::Realized* realized = current != nullptr ? current->Find(hwnd) : nullptr;
  // A second widget is refused rather than replacing the first; the place is free again once the
  // first one is destroyed.
  if (realized == nullptr || realized->embedded) return false;
  realized->embedded = glib::Ref<GtkWidget>::Share(widget);
  realized->embedded_destroyed =
      glib::SignalConnection(widget, "destroy", G_CALLBACK(ForgetEmbedded), hwnd);
  // GtkFixed does not stretch its children, so the widget fills the window only through an
  // explicit size, which Place renews on each change.
  SetSize(widget, realized->rect);
  gtk_fixed_put(GTK_FIXED(realized->client.get()), widget, 0, 0);
  // Drops may have been revoked before this widget came; the remembered flag applies that to it
  // now.
  if (realized->drops_revoked) gtk_drag_dest_unset(widget);
  gtk_widget_show(widget);
  return true;
}

WindowRealizer::WindowRealizer() { current = this; }

WindowRealizer::~WindowRealizer() { current = nullptr; }

WindowRealizer::Realized* WindowRealizer::Find(HWND hwnd) {
  win32::CheckThread(GuiThreadChecker());
  auto it = windows_.find(hwnd);
  return it != windows_.end() ? &it->second : nullptr;
}

void WindowRealizer::Created(HWND hwnd, HWND parent, const RECT& rect, bool visible,
                             std::string_view title) {
  // The job runs after this call may have returned, so the title is copied out of its view. The
  // job also holds a plain pointer to the realizer, which must still exist when it runs.
  PostToGuiThread([this, hwnd, parent, rect, visible, title = std::string(title)] {
    Realize(hwnd, parent, rect, visible, title);
  });
}

void WindowRealizer::Destroyed(HWND hwnd) {
  PostToGuiThread([this, hwnd] {
    Realized* realized = Find(hwnd);
    if (realized == nullptr) return;
    // Destroyed while its record is still in the map: this also destroys an embedded widget, whose
    // handler looks the record up. Erasing then drops the references.
    gtk_widget_destroy(realized->widget.get());
    windows_.erase(hwnd);
  });
}

void WindowRealizer::Placed(HWND hwnd, const RECT& rect, bool visible) {
  PostToGuiThread([this, hwnd, rect, visible] { Place(hwnd, rect, visible); });
}

void WindowRealizer::Restacked(HWND parent, const std::vector<HWND>& children_top_first) {
  PostToGuiThread([this, parent, children_top_first] { Restack(parent, children_top_first); });
}

void WindowRealizer::Invalidated(HWND hwnd) {
  PostToGuiThread([this, hwnd] {
    if (Realized* realized = Find(hwnd)) gtk_widget_queue_draw(realized->widget.get());
  });
}

void WindowRealizer::DropsRevoked(HWND hwnd) {
  PostToGuiThread([this, hwnd] {
    Realized* realized = Find(hwnd);
    if (realized == nullptr) return;
    realized->drops_revoked = true;
    gtk_drag_dest_unset(realized->widget.get());
    if (realized->embedded) gtk_drag_dest_unset(realized->embedded.get());
  });
}

void WindowRealizer::DestroyAll() {
  win32::CheckThread(GuiThreadChecker());
  for (auto& [hwnd, realized] : windows_) {
    // Destroying a top-level window destroys the widgets inside it, so children need no call of
    // their own. The handlers this sets off change records but do not erase them, which keeps the
    // loop's iterator valid.
    if (realized.parent == nullptr) gtk_widget_destroy(realized.widget.get());
  }
  windows_.clear();
}

void WindowRealizer::Realize(HWND hwnd, HWND parent, const RECT& rect, bool visible,
                             const std::string& title) {
  // Filled in locally and stored only at the end, so giving up on a missing parent leaves no
  // half-made record behind.
  Realized realized;
  realized.parent = parent;
  realized.rect = rect;
  if (parent == nullptr) {
    // GTK keeps top-level windows until they are destroyed; the map holds a reference of its own.
    realized.widget = glib::Ref<GtkWidget>::Share(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    GtkWindow* window = GTK_WINDOW(realized.widget.get());
    gtk_window_set_title(window, title.c_str());
    gtk_window_move(window, rect.left, rect.top);
    gtk_window_set_default_size(window, std::max(Width(rect), 1), std::max(Height(rect), 1));
    realized.client = glib::Ref<GtkWidget>::Adopt(gtk_fixed_new());
    gtk_container_add(GTK_CONTAINER(window), realized.client.get());
    gtk_widget_show(realized.client.get());
  } else {
    Realized* up = Find(parent);
    if (up == nullptr) return;  // the parent was made before the GUI thread ran
    realized.widget = glib::Ref<GtkWidget>::Adopt(gtk_fixed_new());
    // A child has no separate frame: its own children and embedded widget go straight into the
    // same GtkFixed.
    realized.client = realized.widget;
    // Its own area: clipping and input.
    gtk_widget_set_has_window(realized.widget.get(), TRUE);
    SetSize(realized.widget.get(), rect);
    gtk_fixed_put(GTK_FIXED(up->client.get()), realized.widget.get(), rect.left, rect.top);
  }
  ConnectInputEvents(realized.widget.get(), hwnd);
  SetShown(realized.widget.get(), visible);
  windows_.insert_or_assign(hwnd, std::move(realized));
}

void WindowRealizer::Place(HWND hwnd, const RECT& rect, bool visible) {
  Realized* realized = Find(hwnd);
  if (realized == nullptr) return;
  // Stored before the widgets are touched, because Restack and EmbedWidget later take place and
  // size from here.
  realized->rect = rect;
  GtkWidget* widget = realized->widget.get();
  if (realized->parent == nullptr) {
    PlaceTopLevel(hwnd, GTK_WINDOW(widget), rect);
  } else if (Realized* up = Find(realized->parent)) {
    // The rectangle is relative to the parent's client area: {10, 20, 110, 70} becomes a size of
    // 100x50 at (10, 20).
    SetSize(widget, rect);
    gtk_fixed_move(GTK_FIXED(up->client.get()), widget, rect.left, rect.top);
  }
  if (realized->embedded) SetSize(realized->embedded.get(), rect);
  SetShown(widget, visible);
}

void WindowRealizer::Restack(HWND parent, const std::vector<HWND>& children_top_first) {
  Realized* up = Find(parent);
  if (up == nullptr) return;
  // GtkFixed paints its children in the order they were put: put them again, bottom first.
  for (auto it = children_top_first.rbegin(); it != children_top_first.rend(); ++it) {
    Realized* child = Find(*it);
    if (child == nullptr) continue;
    // The map's reference keeps the widget while it is out of the container.
    GtkContainer* client = GTK_CONTAINER(up->client.get());
    gtk_container_remove(client, child->widget.get());
    gtk_fixed_put(GTK_FIXED(client), child->widget.get(), child->rect.left, child->rect.top);
  }
}

}  // namespace gui
