// What a browser shows around its page, as the display handler hears it: the main frame's
// address, the title, the status text (the link under the mouse), the load progress and full
// screen. The cached state follows the same changes.
#include <string>

#include "platform/cef/include/cef_display_handler.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

// The cached address is updated before the handler is told, so a handler that reads the state back
// finds the new one.
void AddressChanged(WebKitWebView* web_view, GParamSpec*, gpointer data) {
  BrowserView& view = ViewOf(data);
  const std::u16string url = Utf16(webkit_web_view_get_uri(web_view));
  view.state().Update([&](BrowserFacts& facts) { facts.url = url; });
  // Only borrows the buffer of `url`, which therefore has to stay alive and unchanged until Tell
  // returns.
  cef_string_t url_arg = Borrowed(url);
  Tell(view.client().get(), &cef_client_t::get_display_handler,
       &cef_display_handler_t::on_address_change, view.browser_arg(), view.frame_arg(), &url_arg);
}

void TitleChanged(WebKitWebView* web_view, GParamSpec*, gpointer data) {
  BrowserView& view = ViewOf(data);
  const std::u16string title = Utf16(webkit_web_view_get_title(web_view));
  view.state().Update([&](BrowserFacts& facts) { facts.title = title; });
  cef_string_t title_arg = Borrowed(title);
  Tell(view.client().get(), &cef_client_t::get_display_handler,
       &cef_display_handler_t::on_title_change, view.browser_arg(), &title_arg);
}

// Passes WebKit's estimate on as it is, a fraction from 0.0 to 1.0, and caches nothing.
void ProgressChanged(WebKitWebView* web_view, GParamSpec*, gpointer data) {
  BrowserView& view = ViewOf(data);
  Tell(view.client().get(), &cef_client_t::get_display_handler,
       &cef_display_handler_t::on_loading_progress_change, view.browser_arg(),
       webkit_web_view_get_estimated_load_progress(web_view));
}

// The status text is the address of the link under the mouse; it is told when it changes.
void MouseTargetChanged(WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer data) {
  BrowserView& view = ViewOf(data);
  const char* link = webkit_hit_test_result_context_is_link(hit)
                         ? webkit_hit_test_result_get_link_uri(hit)
                         : nullptr;
  std::string& shown = view.load_steps().link_under_mouse;
  // The signal also comes when the mouse moves between elements that are not links. Going from a
  // link to plain text differs from the stored address and is told once; moving on over plain text
  // compares "" with "" and stops here.
  if (shown == (link != nullptr ? link : "")) return;
  // Copies the address, since `link` belongs to the hit result, and does so before the handler
  // runs, so an event arriving during that call is compared with the new value.
  shown = link != nullptr ? link : "";
  const std::u16string status = Utf16(link);
  cef_string_t status_arg = Borrowed(status);
  Tell(view.client().get(), &cef_client_t::get_display_handler,
       &cef_display_handler_t::on_status_message, view.browser_arg(), &status_arg);
}

// Shared by both full screen signals, so the cached flag and the handler's argument cannot differ.
void TellFullscreen(BrowserView& view, bool fullscreen) {
  view.state().Update([&](BrowserFacts& facts) { facts.fullscreen = fullscreen; });
  Tell(view.client().get(), &cef_client_t::get_display_handler,
       &cef_display_handler_t::on_fullscreen_mode_change, view.browser_arg(), fullscreen ? 1 : 0);
}

gboolean EnterFullscreen(WebKitWebView*, gpointer data) {
  TellFullscreen(ViewOf(data), true);
  // FALSE lets WebKit carry on and enter full screen itself; TRUE would stop it there.
  return FALSE;
}

gboolean LeaveFullscreen(WebKitWebView*, gpointer data) {
  TellFullscreen(ViewOf(data), false);
  return FALSE;
}

// Kept as the negation of WebKit's property, and only in the cached state: no handler is called
// from here.
void ResponsivenessChanged(WebKitWebView* web_view, GParamSpec*, gpointer data) {
  const bool responsive = webkit_web_view_get_is_web_process_responsive(web_view) != FALSE;
  ViewOf(data).state().Update([&](BrowserFacts& facts) { facts.unresponsive = !responsive; });
}

}  // namespace

// G_CALLBACK drops the function type, so the compiler does not check these pairs. A handler's
// parameters and return type must match its signal: a GParamSpec for "notify::", the hit result
// and modifiers for the mouse target, a gboolean result for full screen.
void ConnectDisplayEvents(BrowserView& view) {
  view.Connect("notify::uri", G_CALLBACK(&AddressChanged));
  view.Connect("notify::title", G_CALLBACK(&TitleChanged));
  view.Connect("notify::estimated-load-progress", G_CALLBACK(&ProgressChanged));
  view.Connect("mouse-target-changed", G_CALLBACK(&MouseTargetChanged));
  view.Connect("enter-fullscreen", G_CALLBACK(&EnterFullscreen));
  view.Connect("leave-fullscreen", G_CALLBACK(&LeaveFullscreen));
  view.Connect("notify::is-web-process-responsive", G_CALLBACK(&ResponsivenessChanged));
}

}  // namespace cef_webkit
