// The send-request hook of one page: every request the page makes is shown to the browser side
// (method, address, headers, and the body of a form the page posts), which may change its
// address and headers or cancel it. A form's body is read when the page submits it (the form
// manager's will-submit-form, in the layer's own script world): only a form posted as
// application/x-www-form-urlencoded, in UTF-8, without its submit button's name and value, and
// of at most kMaxFormBody bytes; the page's other bodies are not known here. WebKit wants the
// answer at once, while the page's messages to the browser side are asynchronous, so the hook
// has a private channel of its own: a datagram socket pair whose other end goes to the browser
// side in the page's first user message. A request waits for its answer at most the timeout
// and then goes on unchanged; an answer that comes later is thrown away. Main thread of the web
// process.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/glib/signal_connection.h"

namespace cef_page {

class RequestHook {
 public:
  static constexpr std::size_t kMaxFormBody = 64 * 1024;

  // Makes the channel, hands its other end to the page's view and starts watching the page's
  // requests; nullptr when the socket could not be made.
  static std::unique_ptr<RequestHook> Start(WebKitWebPage* page, std::chrono::milliseconds timeout);
  ~RequestHook();
  RequestHook(const RequestHook&) = delete;
  RequestHook& operator=(const RequestHook&) = delete;

 private:
  RequestHook(WebKitWebPage* page, int socket, std::chrono::milliseconds timeout);
  static gboolean SendRequest(WebKitWebPage* page, WebKitURIRequest* request,
                              WebKitURIResponse* redirected, gpointer self);
  static void WillSubmitForm(WebKitWebFormManager* manager, JSCValue* form,
                             WebKitFrame* source, WebKitFrame* target, gpointer self);
  // Whether the request is to be cancelled.
  bool Ask(WebKitURIRequest* request, bool redirect);

  std::uint64_t page_id_;
  int socket_;
  std::chrono::milliseconds timeout_;
  std::uint64_t last_id_ = 0;
  // The body of the form submitted last, for the request that posts it.
  struct Form {
    std::string action;
    std::string body;
  };
  std::optional<Form> submitted_;
  glib::SignalConnection send_request_;
  glib::SignalConnection will_submit_form_;
};

}  // namespace cef_page
