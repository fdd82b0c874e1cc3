#include "platform/gui/window_frame.h"

#include <algorithm>
#include <utility>

#include "platform/gui/key_states.h"
#include "platform/gui/window_groups.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/screen_input.h"
#include "platform/win32/window_geometry.h"

namespace gui {
namespace {

using What = runtime::ControlChange::What;

const ControlRef& Ref(gpointer data) { return *static_cast<ControlRef*>(data); }

// Compact controls, so that they fit the places their windows were designed with.
void EnsureWindowStyle() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(
      provider,
      ".orvalt-window entry { min-height: 0; padding-top: 0; padding-bottom: 0; }"
      ".orvalt-window button { min-height: 0; min-width: 0; padding: 0 4px; }"
      ".orvalt-window checkbutton { padding: 0; min-height: 0; }"
      ".orvalt-window check { min-height: 12px; min-width: 12px; margin: 0 4px 0 0; }"
      ".orvalt-window notebook > header > tabs > tab { min-height: 0; padding: 2px 8px; }"
      ".orvalt-window progressbar trough, .orvalt-window progressbar progress { min-height: 6px; }",
      -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

bool IsRouted(const ShownWindow& window, int control, int key_code) {
  if (key_code == runtime::kKeyEsc) return true;
  return std::any_of(window.keys.begin(), window.keys.end(), [&](const runtime::RoutedKey& k) {
    return k.key_code == key_code && (k.hot || k.control == 0 || k.control == control);
  });
}

// Runs before the focused widget sees the key: the window takes the keys it routes, as long as
// one of its own controls (or none) has the focus; a foreign widget (a browser) keeps its keys.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  int state = KeyStateOf(event);
  runtime::SetCurrentKeyState(state);
  ShownWindow* window = FindShown(Ref(data).window);
  int key_code = KeyCodeOf(event);
  if (window == nullptr || key_code == 0) return FALSE;
  GtkWidget* focus = gtk_window_get_focus(window->top);
  int control = focus != nullptr ? window->ControlOf(focus) : 0;
  if (focus != nullptr && control == 0) return FALSE;
  if (!IsRouted(*window, control, key_code)) return FALSE;
  runtime::screen::Key(window->window, control, key_code, state);
  return TRUE;
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer) {
  runtime::SetCurrentKeyState(KeyStateOf(event));
  return FALSE;
}

void OnSetFocus(GtkWindow*, GtkWidget* focus, gpointer data) {
  ShownWindow* window = FindShown(Ref(data).window);
  if (window != nullptr)
    runtime::screen::Focused(window->window, focus != nullptr ? window->ControlOf(focus) : 0);
}

// How long a window may take to catch up with a place the program gave it.
constexpr gint64 kSettleMicroseconds = 500'000;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Settling(const ShownWindow& window) {
  return window.settling_until != 0 && g_get_monotonic_time() < window.settling_until;
}

// While the window has not caught up with the place the program gave it, the place it still has
// is not reported: it would undo the program's move.
void ReportPlace(ShownWindow& window) {
  if (Settling(window) && !SameRect(window.placed, window.requested)) return;
  window.reported = window.placed;
  runtime::screen::Placed(window.window, window.placed, window.maximized, window.minimized);
}

void MoveAndSize(GtkWindow* top, const RECT& rect) {
  gtk_window_move(top, rect.left, rect.top);
  gtk_window_resize(top, std::max<int>(rect.right - rect.left, 1),
                    std::max<int>(rect.bottom - rect.top, 1));
}

void Settle(ShownWindow& window);

// Where a window that did not take the program's place settled (no smaller than its contents,
// say) is reported; one still being mapped waits for its first report.
gboolean SettlePlace(gpointer data) {
  ShownWindow* window = FindShown(static_cast<HWND>(data));
  if (window == nullptr || window->settling_until == 0 || Settling(*window)) return G_SOURCE_REMOVE;
  if (!window->configured) {
    Settle(*window);
    return G_SOURCE_REMOVE;
  }
  window->settling_until = 0;
  if (!SameRect(window->placed, window->reported)) ReportPlace(*window);
  return G_SOURCE_REMOVE;
}

void Settle(ShownWindow& window) {
  window.settling_until = g_get_monotonic_time() + kSettleMicroseconds;
  g_timeout_add(static_cast<guint>(kSettleMicroseconds / 1000) + 1, &SettlePlace, window.window);
}

gboolean PlaceRequested(gpointer data) {
  ShownWindow* window = FindShown(static_cast<HWND>(data));
  if (window == nullptr || SameRect(window->placed, window->requested)) return G_SOURCE_REMOVE;
  MoveAndSize(window->top, window->requested);
  Settle(*window);
  return G_SOURCE_REMOVE;
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
  ShownWindow* window = FindShown(Ref(data).window);
  if (window == nullptr) return FALSE;
  gint x = 0, y = 0, width = 0, height = 0;
  // The frame's place, as gtk_window_move takes it, so the model and the window agree.
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
  gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
  window->placed = {x, y, x + width, y + height};
  // The first place GTK reports is the one it mapped the window at; once GTK has taken it, the
  // place the program gave meanwhile is given.
  if (!std::exchange(window->configured, true) && window->settling_until != 0) {
    g_idle_add(&PlaceRequested, window->window);
  }
  if (!Settling(*window) || SameRect(window->placed, window->requested)) window->settling_until = 0;
  ReportPlace(*window);
  return FALSE;
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  ShownWindow* window = FindShown(Ref(data).window);
  if (window == nullptr) return FALSE;
  window->maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  window->minimized = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  ReportPlace(*window);
  return FALSE;
}

}  // namespace

void SetUpFrame(ShownWindow& window, const runtime::WindowView& view) {
  EnsureWindowStyle();
  GtkWindow* top = window.top;
  gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(top)), "orvalt-window");
  gtk_window_set_title(top, view.caption.c_str());
  gtk_window_set_resizable(top, view.resizable);
  gtk_window_set_deletable(top, view.system_menu);
  if (!view.icon_path.empty()) gtk_window_set_icon_from_file(top, view.icon_path.c_str(), nullptr);
  RECT client{};
  GetClientRect(view.window, &client);
  window.placed = {0, 0, client.right, client.bottom};
  GetWindowRect(view.window, &window.placed);
  if (!view.resizable)
    gtk_widget_set_size_request(gtk_bin_get_child(GTK_BIN(top)), client.right, client.bottom);
  JoinThreadGroup(top, view.thread);
  GtkWidget* owner = view.owner != nullptr ? WindowWidget(view.owner) : nullptr;
  if (owner != nullptr && GTK_IS_WINDOW(owner)) {
    gtk_window_set_transient_for(top, GTK_WINDOW(owner));
    gtk_window_set_modal(top, TRUE);
  }
  window.keys = view.keys;
  ConnectControl(top, "key-press-event", G_CALLBACK(OnKeyPress), view.window, 0);
  ConnectControl(top, "key-release-event", G_CALLBACK(OnKeyRelease), view.window, 0);
  ConnectControl(top, "set-focus", G_CALLBACK(OnSetFocus), view.window, 0);
  ConnectControl(top, "configure-event", G_CALLBACK(OnConfigure), view.window, 0);
  ConnectControl(top, "window-state-event", G_CALLBACK(OnWindowState), view.window, 0);
}

void PlaceTopLevel(HWND hwnd, GtkWindow* top, const RECT& rect) {
  ShownWindow* window = FindShown(hwnd);
  if (window != nullptr && !SameRect(rect, window->reported)) {
    window->requested = rect;
    Settle(*window);
  }
  // GTK puts a window it is still mapping back where it was first placed, whatever it is told
  // meanwhile: the place waits for the first one GTK reports.
  if (window != nullptr && !window->configured && gtk_widget_get_mapped(GTK_WIDGET(top))) return;
  MoveAndSize(top, rect);
}

void ApplyWindowChange(ShownWindow& window, const runtime::ControlChange& change) {
  switch (change.what) {
    case What::Caption:
      gtk_window_set_title(window.top, change.text.c_str());
      break;
    case What::Keys:
      window.keys = change.keys;
      break;
    case What::Maximize:
      if (change.number != 0) {
        gtk_window_maximize(window.top);
      } else {
        gtk_window_unmaximize(window.top);
      }
      break;
    case What::Iconize:
      if (change.number != 0) {
        gtk_window_iconify(window.top);
      } else {
        gtk_window_deiconify(window.top);
      }
      break;
    default:
      break;
  }
}

}  // namespace gui
