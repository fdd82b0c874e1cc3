// The browser side's end of one web view's page side: it sends process messages to a frame of
// the view's page (webkit_web_view_send_message_to_page) and takes what the page side sends
// (the view's "user-message-received"): process messages from its frames, frame reports, which
// it writes into the view's frame table, the texts frame actions answer, and console messages. Everything that arrives is read
// as untrusted: a malformed message, or one from a frame the table does not hold, is dropped.
//
// Made, used and destroyed on the GUI thread (checked in debug builds); the handlers run there.
// The frame table may be read from any thread.
#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/page_messages.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/webkit/frame_table.h"
#include "platform/cef/webkit/page_text.h"
#include "platform/cef/webkit/request_channel.h"
#include "platform/glib/signal_connection.h"
#include "platform/win32/thread_checker.h"

namespace cef_webkit {

class PageChannel {
 public:
  struct Handlers {
    // A process message from the frame `frame_id` (read-only; its contents are the page's).
    std::function<void(std::uint64_t frame_id, cef_impl::Ref<cef_process_message_t> message)>
        process_message;
    // A message of the page's console.
    std::function<void(const cef_page_messages::ConsoleMessage& message)> console_message;
    // The frame table changed: a frame was reported or went.
    std::function<void()> frames_changed;
    // Answers each request of the page while it waits (the page module's request hook, when its
    // settings turn it on). Without one the page's requests go on unchanged at once.
    RequestChannel::Hook request;
  };

  // Listens to `view` (which must outlive the channel, or be destroyed with it on the GUI
  // thread) and writes its frames into `frames`. Make it with the view, before its first load:
  // the page side reports each frame once per document, and a report that finds no channel is
  // lost.
  PageChannel(WebKitWebView* view, std::shared_ptr<FrameTable> frames, Handlers handlers);
  PageChannel(const PageChannel&) = delete;
  PageChannel& operator=(const PageChannel&) = delete;

  // Sends `message` to the frame's page side (frame id 0: the main frame, whichever it is). The
  // message is no longer valid afterwards. False, with the message released, when the message
  // is not one of this API's or was already sent, or when the table does not hold the frame.
  bool Send(std::uint64_t frame_id, cef_impl::Ref<cef_process_message_t> message);

  // Asks the page side to do `action` in its frame. The text a source or text request answers
  // visits `visitor`; it is visited with an empty text when the answer cannot come (not sent, or
  // the channel went first). False when the table does not hold the frame or the action's texts
  // are too long to send.
  bool Act(cef_page_messages::FrameAction action, std::optional<OnceVisitor> visitor = {});

  const std::shared_ptr<FrameTable>& frames() const { return frames_; }

 private:
  static gboolean Received(WebKitWebView* view, WebKitUserMessage* message, gpointer self);
  bool Take(WebKitUserMessage* message);
  void OpenRequestChannel(WebKitUserMessage* message);
  void TakeFrameText(GVariant* parameters);

  WebKitWebView* view_;
  std::shared_ptr<FrameTable> frames_;
  Handlers handlers_;
  win32::ThreadChecker thread_;
  // Visitors of frame actions waiting for their text, by reply id.
  std::map<std::uint64_t, OnceVisitor> waiting_texts_;
  std::uint64_t last_reply_id_ = 0;
  // One per page the view's web processes made (a navigation can bring a new process).
  std::vector<std::unique_ptr<RequestChannel>> request_channels_;
  glib::SignalConnection received_;
};

}  // namespace cef_webkit
