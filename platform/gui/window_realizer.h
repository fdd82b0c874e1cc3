// Realises windows on the GUI thread: a top-level window becomes a GtkWindow whose client area is
// a GtkFixed; a child window becomes a GtkFixed with its own GdkWindow, placed in its parent's
// client area from the geometry model. Input on them reaches the owner thread as posted messages.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/glib/ref.h"
#include "platform/glib/signal_connection.h"
#include "platform/win32/window_observer.h"

namespace gui {

// GUI thread only, while the GUI thread runs.
// The widget that shows `hwnd` (GtkWindow or GtkFixed), or nullptr when it is not realised.
GtkWidget* WindowWidget(HWND hwnd);
// Puts `widget` into the window so that it fills it and follows its size from then on (a web
// view in a region). The window keeps a reference until the widget is destroyed. Answers false
// when the window is not realised or holds a widget already.
bool EmbedWidget(HWND hwnd, GtkWidget* widget);

// The observer the GUI thread installs; each change is queued for the GUI thread.
class WindowRealizer : public win32_detail::WindowObserver {
 public:
  WindowRealizer();
  ~WindowRealizer() override;

  void Created(HWND hwnd, HWND parent, const RECT& rect, bool visible,
               std::string_view title) override;
  void Destroyed(HWND hwnd) override;
  void Placed(HWND hwnd, const RECT& rect, bool visible) override;
  void Restacked(HWND parent, const std::vector<HWND>& children_top_first) override;
  void Invalidated(HWND hwnd) override;
  void DropsRevoked(HWND hwnd) override;

  // GUI thread: destroys every widget still there.
  void DestroyAll();

  struct Realized {
    glib::Ref<GtkWidget> widget;  // GtkWindow (top-level) or GtkFixed (child)
    glib::Ref<GtkWidget> client;  // where children and embedded widgets go
    glib::Ref<GtkWidget> embedded;
    glib::SignalConnection embedded_destroyed;  // forgets `embedded` when its owner destroys it
    HWND parent = nullptr;
    RECT rect{};
    bool drops_revoked = false;
  };
  // GUI thread: the window's widgets, or nullptr when it is not realised.
  Realized* Find(HWND hwnd);

 private:
  void Realize(HWND hwnd, HWND parent, const RECT& rect, bool visible, const std::string& title);
  void Place(HWND hwnd, const RECT& rect, bool visible);
  void Restack(HWND parent, const std::vector<HWND>& children_top_first);

  std::unordered_map<HWND, Realized> windows_;  // GUI thread only
};

}  // namespace gui
