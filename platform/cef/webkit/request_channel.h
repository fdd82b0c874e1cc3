// The browser side's end of a page's request-hook channel (see platform/cef/page/request_hook.h):
// each query that arrives is answered by the hook, on the GUI thread, while the page's request
// waits. Queries are read as untrusted; one that does not parse is not answered (the request
// goes on unchanged once the page side stops waiting). Made, used and destroyed on the GUI
// thread (checked in debug builds).
#pragma once

#include <glib.h>

#include <functional>

#include "platform/cef/page_messages.h"
#include "platform/win32/thread_checker.h"

namespace cef_webkit {

class RequestChannel {
 public:
  using Hook = std::function<cef_page_messages::RequestAnswer(
      const cef_page_messages::RequestQuery& query)>;

  // Takes over the socket.
  RequestChannel(int socket, Hook hook);
  ~RequestChannel();
  RequestChannel(const RequestChannel&) = delete;
  RequestChannel& operator=(const RequestChannel&) = delete;

  // Runs once the page side's end is gone; it may destroy the channel.
  void OnClosed(std::function<void()> closed) { closed_ = std::move(closed); }

 private:
  static gboolean Readable(gint socket, GIOCondition condition, gpointer self);
  // False once the channel is closed.
  bool Answer();

  int socket_;
  Hook hook_;
  std::function<void()> closed_;
  guint watch_ = 0;
  win32::ThreadChecker thread_;
};

}  // namespace cef_webkit
