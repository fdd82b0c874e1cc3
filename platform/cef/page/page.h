// The cef_browser_t of the page side: one WebKitWebPage of the web process and its frames. It
// turns the page's signals into the render-process handler's callbacks (a frame's window cleared:
// context released and created; a message from the view: on_process_message_received; an uncaught
// error of a frame's document: on_uncaught_exception; on_focused_node_changed never, for WebKit
// does not tell the page process when the focus moves), tells the browser side of its frames and console messages, and
// carries process messages of its frames to the view. It lives until WebKit drops the page
// (on_browser_destroyed then). Main thread of the web process (checked in debug builds).
//
// A message for the main frame that arrives before the page has shown a document waits for the
// main frame's first context; it is delivered once the clearing of the window is over.
//
// WebKit tells the page side of console messages only in sessions that keep website data: in an
// ephemeral session the console stays WebKit's.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/include/cef_render_process_handler.h"
#include "platform/cef/page/frame.h"
#include "platform/cef/page/request_hook.h"
#include "platform/cef/page/script_errors.h"
#include "platform/cef/ref_counted.h"
#include "platform/glib/signal_connection.h"
#include "platform/win32/thread_checker.h"

namespace cef_page {

class Page : public cef_impl::CountedObject<cef_browser_t, Page> {
 public:
  // A new page: on_browser_created is called; the page stays until WebKit drops `page`.
  static void Created(WebKitWebPage* page, cef_render_process_handler_t* handler);
  // The object of a page, or nullptr.
  static Page* Of(WebKitWebPage* page);

  WebKitWebPage* webkit() const { return page_; }
  bool valid() const { return page_ != nullptr; }
  cef_render_process_handler_t* handler() const { return handler_.get(); }
  std::uint64_t id() const { return id_; }

  // A frame's window was cleared in the page's main world: the frame shows a new document (and
  // is watched for the document's return from the page cache).
  void WindowCleared(WebKitFrame* frame);
  // WebKit dropped the frame.
  void FrameGone(Frame& frame);

  // Frames still there: by id (0: the main frame), by name (empty: the main frame).
  Frame* FindFrame(std::uint64_t id) const;
  Frame* FindFrame(std::string_view name) const;
  Frame* MainFrame() const { return FindFrame(std::uint64_t{0}); }
  Frame* FindByPath(std::string_view path) const;
  // The id of the frame's parent as its path tells, 0 when the parent is not known.
  std::uint64_t ParentOf(const Frame& frame) const;
  const std::vector<cef_impl::Ref<cef_frame_t>>& frames() const { return frames_; }

  // Sends a user message to the page's view.
  void SendToView(const char* name, glib::Ref<GVariant> parameters);
  // Sends a process message of the frame to the browser side; the message is no longer valid
  // afterwards. False (the message released) when it is not one of this API's.
  bool SendProcessMessage(std::uint64_t frame_id, cef_impl::Ref<cef_process_message_t> message);

 private:
  Page(WebKitWebPage* page, cef_render_process_handler_t* handler);
  static gboolean Received(WebKitWebPage* page, WebKitUserMessage* message, gpointer self);
  static void Console(WebKitWebPage* page, WebKitConsoleMessage* message, gpointer self);
  static void Dropped(gpointer self);
  void FillEntries();  // page_browser.cc

  // The frame shows the document it has now, new or `returned` from the page cache: the
  // document's context replaces the one before. A main frame's new document leaves every other
  // frame of the old one behind.
  void ShowDocument(WebKitFrame* frame, bool returned);
  // The frame's document is no longer shown: its context is released and the browser side told.
  void Detach(Frame& frame);
  void Deliver(Frame& frame, cef_impl::Ref<cef_process_message_t> message);
  // A frame action of the browser side (its parameters untrusted).
  void Act(GVariant* parameters);
  // Runs `Run` from the main loop once; `Source` holds the turn until it comes.
  template <guint Page::*Source, void (Page::*Run)()>
  void Later();
  // Delivers the messages that waited for the main frame.
  void DeliverWaiting();
  // An uncaught error of the frame's document: it is reported once the main loop turns, with
  // the console's text when the console tells more (the event hides it for documents of other
  // origins, file: documents included).
  void ErrorHeard(std::uint64_t frame_id, const ScriptError& error);
  void ReportPendingError();
  void ReportUncaught(Frame& frame, const ScriptError& error);
  // Calls `member` of the handler with the page, the frame and the context (each with a
  // reference for the callee), the context entered.
  void ContextCall(void (*cef_render_process_handler_t::*member)(cef_render_process_handler_t*,
                                                               cef_browser_t*, cef_frame_t*,
                                                               cef_v8context_t*),
                   Frame& frame, cef_v8context_t* context);

  WebKitWebPage* page_;
  std::uint64_t id_;
  cef_impl::Ref<cef_render_process_handler_t> handler_;
  std::vector<cef_impl::Ref<cef_frame_t>> frames_;
  std::deque<cef_impl::Ref<cef_process_message_t>> waiting_;  // for the main frame
  guint waiting_source_ = 0;
  struct PendingError {
    std::uint64_t frame_id;
    ScriptError error;
  };
  std::optional<PendingError> pending_error_;
  guint pending_error_source_ = 0;
  glib::SignalConnection received_;
  glib::SignalConnection console_;
  std::unique_ptr<RequestHook> request_hook_;  // when the settings ask for it
  win32::ThreadChecker thread_;
  friend struct PageEntries;
};

}  // namespace cef_page
