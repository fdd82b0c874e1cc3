/*
 * Attaches a PageChannel to a web view and turns its events into calls on the browser. The channel
 * is stored as data on the view's GObject, where SendToPage finds it again. Handlers that need the
 * web view hold its plain pointer, as the channel lives no longer than the view; the others hold
 * the browser's identifier and go through a lookup.
 */
#include "platform/cef/webkit/page_link.h"

#include <memory>
#include <string>

#include "platform/cef/include/cef_display_handler.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/page_channel.h"
#include "platform/cef/webkit/page_side.h"
#include "platform/cef/webkit/resource_requests.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

constexpr char kLinkKey[] = "orvalt-page-link";

// A console message can arrive when the browser is no longer registered; it is then dropped.
void TellConsole(int browser, const cef_page_messages::ConsoleMessage& message) {
  BrowserView* view = FindView(browser);
  if (view == nullptr) return;
  const std::u16string text = Utf16(message.text.c_str());
  const std::u16string source = Utf16(message.source.c_str());
  cef_string_t text_arg = Borrowed(text);
  cef_string_t source_arg = Borrowed(source);
  Ask(view->client().get(), &cef_client_t::get_display_handler,
      &cef_display_handler_t::on_console_message, 0, view->browser_arg(),
      static_cast<cef_log_severity_t>(message.level), &text_arg, &source_arg,
      static_cast<int>(message.line));
}

// Null for a view that ConnectPageLink was never called on.
PageChannel* LinkOf(WebKitWebView* view) {
  return static_cast<PageChannel*>(g_object_get_data(G_OBJECT(view), kLinkKey));
}

}  // namespace

// Meant to be called once per view: a second call would replace the stored channel and delete the
// first, along with its waiting visitors.
void ConnectPageLink(BrowserView& view) {
  WebKitWebView* web_view = view.web_view();
  const int browser = view.identifier();
  // The channel and the frames_changed handler share this table, so the handler reads what the
  // channel has just written.
  auto frames = std::make_shared<FrameTable>();
  PageChannel::Handlers handlers;
  handlers.process_message = [web_view](std::uint64_t frame_id,
                                        cef_impl::Ref<cef_process_message_t> message) {
    // Release gives up this side's reference, which passes to the call.
    DeliverProcessMessage(web_view, frame_id, message.Release());
  };
  handlers.frames_changed = [web_view, frames] {
    // While the table has no main frame, the identifier set earlier stays.
    if (std::optional<FrameRecord> main = frames->Main()) SetMainFrameIdentifier(web_view, main->id);
  };
  handlers.console_message = [browser](const cef_page_messages::ConsoleMessage& message) {
    TellConsole(browser, message);
  };
  handlers.request = [browser](const cef_page_messages::RequestQuery& query) {
    return AnswerPageRequest(browser, query);
  };
  // The web view owns its link: it goes when the view is finalised.
  g_object_set_data_full(G_OBJECT(web_view), kLinkKey,
                         new PageChannel(web_view, frames, std::move(handlers)),
                         [](gpointer link) { delete static_cast<PageChannel*>(link); });
}

bool SendToPage(WebKitWebView* view, std::uint64_t frame_id,
                cef_impl::Ref<cef_process_message_t> message) {
  PageChannel* link = LinkOf(view);
  return link != nullptr && link->Send(frame_id, std::move(message));
}

}  // namespace cef_webkit
