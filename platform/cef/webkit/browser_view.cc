#include "platform/cef/webkit/browser_view.h"

#include <utility>

#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/page_link.h"
#include "platform/cef/webkit/page_side.h"
#include "platform/cef/webkit/resource_requests.h"
#include "platform/cef/webkit/sign_in.h"
#include "platform/cef/webkit/text.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/window_realizer.h"
#include "platform/win32/messages.h"

namespace cef_webkit {

BrowserView::BrowserView(cef_impl::Ref<cef_browser_t> browser, glib::Ref<WebKitWebView> view,
                         HWND window)
    : browser_(std::move(browser)),
      object_(BrowserObject::Of(browser_.get())),
      view_(std::move(view)),
      window_(window) {
  win32::CheckThread(gui::GuiThreadChecker());
  ConnectLoadEvents(*this);
  ConnectDisplayEvents(*this);
  ConnectPolicyEvents(*this);
  ConnectCloseEvents(*this);
  ConnectPopupEvents(*this);
  ConnectFocusEvents(*this);
  ConnectFindEvents(*this);
  ConnectKeyboardEvents(*this);
  ConnectContextMenuEvents(*this);
  ConnectDownloadEvents(*this);
  ConnectDevToolsEvents(*this);
  ConnectSignInEvents(*this);
  ConnectPageLink(*this);
  ConnectResourceEvents(*this);
}

BrowserView::~BrowserView() {
  win32::CheckThread(gui::GuiThreadChecker());
  signals_.clear();
  if (view_) gtk_widget_destroy(GTK_WIDGET(view_.get()));
}

void BrowserView::Connect(const char* signal, GCallback handler, gpointer instance) {
  signals_.emplace_back(instance != nullptr ? instance : view_.get(), signal, handler, this);
}

void BrowserView::Open(const std::u16string& url) {
  win32::CheckThread(gui::GuiThreadChecker());
  const int browser = identifier();
  Tell(client().get(), &cef_client_t::get_life_span_handler,
       &cef_life_span_handler_t::on_after_created, browser_arg());
  // The handler may wait for a window thread, and that window may close meanwhile: this view is
  // then gone.
  if (FindView(browser) != this) return;
  if (PageSideHooks hooks = CurrentPageSideHooks(); hooks.view_opened != nullptr) {
    hooks.view_opened(view_.get(), identifier());
  }
  if (!url.empty()) webkit_web_view_load_uri(view_.get(), Utf8(url).c_str());
  // The window is realised by a task queued when it was made, so this one runs after it.
  gui::PostToGuiThread([browser] {
    if (BrowserView* view = FindView(browser)) view->Embed();
  });
}

// A top-level window of ours closes through the handshake, like a page that closes itself.
gboolean BrowserView::DeleteRequested(GtkWidget*, GdkEvent*, gpointer data) {
  BrowserView& view = ViewOf(data);
  MSG posted;  // the close the window layer posted to us; nothing runs our posted messages
  while (PeekMessageA(&posted, view.window(), WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
  }
  view.RequestClose(false);
  return TRUE;
}

void BrowserView::Embed() {
  GtkWidget* shown = gui::WindowWidget(window_);
  if (shown == nullptr) return;  // the window went before it was realised
  gui::EmbedWidget(window_, GTK_WIDGET(view_.get()));
  if (GTK_IS_WINDOW(shown)) Connect("delete-event", G_CALLBACK(&DeleteRequested), shown);
}

}  // namespace cef_webkit
