// The GUI-thread side of one open browser: its WebKitWebView in a window of ours, the WebKit
// signals turned into calls of the client's handlers, and the close handshake. Made when the
// browser is created and kept in the open views (browser_views.h) until the browser closed; it
// holds a reference to its browser until then. GUI thread only.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/find_in_page.h"
#include "platform/cef/webkit/handler_calls.h"
#include "platform/cef/webkit/keyboard_events.h"
#include "platform/glib/ref.h"
#include "platform/glib/signal_connection.h"
#include "platform/win32/window_types.h"

namespace cef_webkit {

// What the load events remember between WebKit's steps of one load.
struct LoadSteps {
  bool committed = false;
  int status = 0;  // HTTP status of the main resource
  int shown_status = 0;  // of the layer's own answer shown next (own_requests.h), until it commits
  cef_transition_type_t transition = TT_EXPLICIT;
  // The loading state last reported: loading, can go back, can go forward.
  int reported[3] = {-1, -1, -1};
  std::string link_under_mouse;
};

class BrowserView {
 public:
  BrowserView(cef_impl::Ref<cef_browser_t> browser, glib::Ref<WebKitWebView> view, HWND window);
  ~BrowserView();
  BrowserView(const BrowserView&) = delete;
  BrowserView& operator=(const BrowserView&) = delete;

  int identifier() const { return object_->identifier(); }
  HWND window() const { return window_; }
  WebKitWebView* web_view() const { return view_.get(); }
  BrowserObject& object() const { return *object_; }
  BrowserState& state() const { return object_->state(); }
  LoadSteps& load_steps() { return load_steps_; }
  FindSession& find() { return find_; }
  KeyboardRelay& keyboard() { return keyboard_; }

  // The browser and its main frame as arguments of a callback (each with a new reference).
  Give<cef_browser_t> browser_arg() const { return {object_->browser()}; }
  Give<cef_frame_t> frame_arg() const { return {object_->main_frame()}; }
  // The client for one handler call (none once the browser closed).
  cef_impl::Ref<cef_client_t> client() const { return state().Client(); }

  // Connects `handler` to a signal of the view (or of `instance`) for the view's lifetime.
  void Connect(const char* signal, GCallback handler, gpointer instance = nullptr);

  // Tells the life-span handler, loads `url` (none when empty) and puts the view into its
  // window once the window is shown on screen.
  void Open(const std::u16string& url);

  // Puts the view into its window once the window is on screen.
  void Embed();

  // The close handshake (browser_close.cc). Asks the page first unless `force`; then do_close,
  // whose 0 closes the browser's window (the top-level window it is in).
  void RequestClose(bool force);
  // The page agreed to close, or stayed (before-unload answered stay: the life-span handler
  // hears the close is over).
  void PageAgreedToClose();
  void PageStayed();
  // Before-unload answered leave: the close goes on at once, and WebKit's own close signal that
  // may follow is its echo.
  void PageChoseToLeave();
  // WebKit's close signal: the page closed itself, or the echo of a leave.
  void PageClosed();
  // The page's process ended: a page asked to close can no longer object.
  void PageProcessEnded();
  // Our window went: the browser closes now, and the life-span handler hears of it once.
  void WindowDestroyed();
  // Closes the browser's window at once (shut-down).
  void CloseNow();

 private:
  static gboolean DeleteRequested(GtkWidget* widget, GdkEvent* event, gpointer data);

  cef_impl::Ref<cef_browser_t> browser_;
  BrowserObject* object_;
  glib::Ref<WebKitWebView> view_;
  HWND window_;
  std::vector<glib::SignalConnection> signals_;
  LoadSteps load_steps_;
  FindSession find_;
  KeyboardRelay keyboard_;
  bool asked_page_ = false;  // waiting for the page's before-unload answer
  bool close_echo_expected_ = false;  // a leave went on; WebKit's close may still follow
  bool closed_ = false;
};

// Connect the view's signals of one topic (load_events.cc, display_events.cc, policy_events.cc,
// close_events.cc, popup_events.cc, focus_events.cc, find_in_page.cc, keyboard_events.cc,
// context_menu_events.cc, downloads.cc, dev_tools.cc).
void ConnectLoadEvents(BrowserView& view);
void ConnectDisplayEvents(BrowserView& view);
void ConnectPolicyEvents(BrowserView& view);
void ConnectCloseEvents(BrowserView& view);
void ConnectPopupEvents(BrowserView& view);
void ConnectFocusEvents(BrowserView& view);
void ConnectFindEvents(BrowserView& view);
void ConnectKeyboardEvents(BrowserView& view);
void ConnectContextMenuEvents(BrowserView& view);
void ConnectDownloadEvents(BrowserView& view);
void ConnectDevToolsEvents(BrowserView& view);

// The view of a signal's user data.
inline BrowserView& ViewOf(gpointer data) { return *static_cast<BrowserView*>(data); }

}  // namespace cef_webkit
