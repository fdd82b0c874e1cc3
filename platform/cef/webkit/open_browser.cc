/*
 * Puts a browser together in a fixed order: window, view, browser object, then the BrowserView
 * that joins the three. The BrowserView is registered before it is opened, so a lookup by
 * identifier during the opening can find it. Both early returns come before that registration, so
 * a failed call leaves no entry behind.
 */
#include "platform/cef/webkit/open_browser.h"

#include <atomic>
#include <memory>
#include <utility>

#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/browser_window.h"
#include "platform/cef/webkit/web_context.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

int NextBrowserIdentifier() {
  // Counts from 1, which keeps 0 free as the "no opener" default of BrowserSpec's opener_id.
  static std::atomic<int> next{1};
  return next.fetch_add(1);
}

}  // namespace

cef_impl::Ref<cef_browser_t> OpenBrowser(BrowserSpec spec) {
  win32::CheckThread(gui::GuiThreadChecker());
  WebContext* context = CurrentWebContext();
  if (context == nullptr) return {};
  const cef_window_info_t& info = spec.window_info.get();
  // A popup's own window is shown when WebKit says the popup is ready.
  const bool visible = !spec.popup || info.parent_window != 0;
  HWND window = CreateBrowserWindow(info, visible);
  if (window == nullptr) return {};
  glib::Ref<WebKitWebView> view =
      spec.view ? std::move(spec.view) : context->NewView(spec.settings.get());
  BrowserFacts facts;
  facts.popup = spec.popup;
  facts.window = reinterpret_cast<cef_window_handle_t>(window);
  facts.opener_id = spec.opener_id;
  facts.opener_window = spec.opener_window;
  // The default style is not copied, so the facts keep the value they were built with.
  if (info.runtime_style != CEF_RUNTIME_STYLE_DEFAULT) facts.runtime_style = info.runtime_style;
  cef_impl::Ref<cef_browser_t> browser = BrowserObject::Create(
      NextBrowserIdentifier(), std::move(facts), std::move(spec.client), std::move(spec.settings));
  auto owned = std::make_unique<BrowserView>(browser, std::move(view), window);
  // Taken before the move, because AddView becomes the owner and `owned` is empty afterwards.
  BrowserView* opened = owned.get();
  AddView(std::move(owned));
  opened->Open(spec.url);
  return browser;
}

}  // namespace cef_webkit
