// The close handshake of a browser: the page's before-unload, do_close, the window, and the end
// the life-span handler hears once.
#include <memory>
#include <utility>

#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/page_side.h"
#include "platform/gui/gui_thread.h"
#include "platform/win32/messages.h"
#include "platform/win32/windows.h"

namespace cef_webkit {
namespace {

HWND TopLevelOf(HWND window) {
  HWND top = window;
  while (HWND up = GetParent(top)) top = up;
  return top;
}

}  // namespace

void BrowserView::RequestClose(bool force) {
  win32::CheckThread(gui::GuiThreadChecker());
  if (closed_) return;
  close_echo_expected_ = false;
  bool has_document = state().Update([](BrowserFacts& facts) {
    facts.close_pending = true;
    return facts.has_document;
  });
  if (force || !has_document) {
    PageAgreedToClose();
    return;
  }
  if (asked_page_) return;
  asked_page_ = true;
  // WebKit runs the page's before-unload and emits close when the page agrees.
  webkit_web_view_try_close(view_.get());
}

void BrowserView::PageAgreedToClose() {
  win32::CheckThread(gui::GuiThreadChecker());
  if (closed_) return;
  asked_page_ = false;
  state().Update([](BrowserFacts& facts) {
    facts.close_pending = true;
    facts.ready_to_be_closed = true;
  });
  const int browser = identifier();
  int handled = Ask(client().get(), &cef_client_t::get_life_span_handler,
                    &cef_life_span_handler_t::do_close, 0, browser_arg());
  // The handler may wait for a window thread whose window closes meanwhile: this view is gone.
  if (FindView(browser) != this || handled != 0 || closed_) return;
  // Not handled: the window the browser is in closes, and the browser with it.
  HWND top = TopLevelOf(window_);
  if (top == window_) {
    DestroyWindow(window_);
  } else {
    PostMessageA(top, WM_CLOSE, 0, 0);
  }
}

void BrowserView::PageStayed() {
  win32::CheckThread(gui::GuiThreadChecker());
  asked_page_ = false;
  state().Update([](BrowserFacts& facts) {
    facts.close_pending = false;
    facts.ready_to_be_closed = false;
  });
  Tell(client().get(), &cef_client_t::get_life_span_handler,
       &cef_life_span_handler_t::on_close_cancelled, browser_arg());
}

void BrowserView::PageChoseToLeave() {
  win32::CheckThread(gui::GuiThreadChecker());
  close_echo_expected_ = true;
  PageAgreedToClose();
}

void BrowserView::PageClosed() {
  win32::CheckThread(gui::GuiThreadChecker());
  if (std::exchange(close_echo_expected_, false)) return;  // WebKit's close of a leave answered
  PageAgreedToClose();
}

void BrowserView::PageProcessEnded() {
  win32::CheckThread(gui::GuiThreadChecker());
  if (!asked_page_) return;
  const int browser = identifier();
  gui::PostToGuiThread([browser] {
    if (BrowserView* view = FindView(browser)) view->PageAgreedToClose();
  });
}

void BrowserView::WindowDestroyed() {
  win32::CheckThread(gui::GuiThreadChecker());
  if (closed_) return;
  closed_ = true;
  std::unique_ptr<BrowserView> self = TakeView(identifier());
  signals_.clear();
  state().Update([](BrowserFacts& facts) {
    facts.valid = false;
    facts.loading = false;
    facts.close_pending = false;
    facts.window = 0;
  });
  if (PageSideHooks hooks = CurrentPageSideHooks(); hooks.view_closing != nullptr) {
    hooks.view_closing(view_.get());
  }
  Tell(client().get(), &cef_client_t::get_life_span_handler,
       &cef_life_span_handler_t::on_before_close, browser_arg());
  state().DropClient();
  // `self` goes last: the view, then this browser's own reference.
}

void BrowserView::CloseNow() {
  win32::CheckThread(gui::GuiThreadChecker());
  if (!closed_) DestroyWindow(window_);
}

}  // namespace cef_webkit
