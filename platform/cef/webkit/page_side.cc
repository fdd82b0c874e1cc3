#include "platform/cef/webkit/page_side.h"

#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

PageSideHooks& Hooks() {
  static PageSideHooks hooks;
  return hooks;
}

}  // namespace

PageSideHooks InstallPageSideHooks(const PageSideHooks& hooks) {
  PageSideHooks before = Hooks();
  Hooks() = hooks;
  return before;
}

PageSideHooks CurrentPageSideHooks() { return Hooks(); }

bool DeliverProcessMessage(WebKitWebView* web_view, std::uint64_t,
                           cef_process_message_t* message) {
  win32::CheckThread(gui::GuiThreadChecker());
  auto held = cef_impl::Ref<cef_process_message_t>::Adopt(message);
  BrowserView* view = FindViewOf(web_view);
  if (view == nullptr) return false;
  cef_impl::Ref<cef_client_t> client = view->client();
  if (!client || client.get()->on_process_message_received == nullptr) return false;
  // Frames other than the main one come with the frame table.
  return client.get()->on_process_message_received(client.get(), view->browser_arg(),
                                                   view->frame_arg(), PID_RENDERER,
                                                   held.Release()) != 0;
}

void SetMainFrameIdentifier(WebKitWebView* web_view, std::uint64_t frame_id) {
  win32::CheckThread(gui::GuiThreadChecker());
  if (BrowserView* view = FindViewOf(web_view)) {
    view->state().Update([&](BrowserFacts& facts) { facts.main_frame_id = frame_id; });
  }
}

}  // namespace cef_webkit
