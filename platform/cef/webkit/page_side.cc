#include "platform/cef/webkit/page_side.h"

#include "platform/cef/installed_functions.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/sub_frame.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

cef_impl::InstalledFunctions<PageSideHooks> installed;

}  // namespace

PageSideHooks InstallPageSideHooks(const PageSideHooks& hooks) { return installed.Replace(hooks); }

PageSideHooks CurrentPageSideHooks() { return installed.Get(); }

bool DeliverProcessMessage(WebKitWebView* web_view, std::uint64_t frame_id,
                           cef_process_message_t* message) {
  win32::CheckThread(gui::GuiThreadChecker());
  auto held = cef_impl::Ref<cef_process_message_t>::Adopt(message);
  BrowserView* view = FindViewOf(web_view);
  if (view == nullptr) return false;
  cef_impl::Ref<cef_client_t> client = view->client();
  if (!client || client.get()->on_process_message_received == nullptr) return false;
  // The callee takes the frame's reference; a frame the table no longer holds is the main one.
  cef_frame_t* frame = NewFrameReference(view->object(), frame_id);
  if (frame == nullptr) frame = view->object().NewMainFrameReference();
  return client.get()->on_process_message_received(client.get(), view->browser_arg(), frame,
                                                   PID_RENDERER, held.Release()) != 0;
}

void SetMainFrameIdentifier(WebKitWebView* web_view, std::uint64_t frame_id) {
  win32::CheckThread(gui::GuiThreadChecker());
  if (BrowserView* view = FindViewOf(web_view)) {
    view->state().Update([&](BrowserFacts& facts) { facts.main_frame_id = frame_id; });
  }
}

}  // namespace cef_webkit
