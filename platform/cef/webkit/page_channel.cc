/*
 * Translates between the page side's named messages and calls on the browser side. The frame table
 * is consulted in both directions: Send and Act look a frame up before sending, and Take writes
 * frame reports into it and checks process messages against it. Act and TakeFrameText are joined
 * by a reply id that leads an answered text back to its visitor. The page's requests travel over
 * sockets of their own, each arriving attached to a message.
 */
#include "platform/cef/webkit/page_channel.h"

#include <gio/gunixfdlist.h>

#include <cstring>

#include "platform/cef/strings.h"
#include "platform/cef/wire.h"

namespace cef_webkit {

namespace messages = cef_page_messages;

// The signal connection is the last member, so it is made when everything Take uses exists and is
// dropped before any of it on destruction.
PageChannel::PageChannel(WebKitWebView* view, std::shared_ptr<FrameTable> frames,
                         Handlers handlers)
    : view_(view),
      frames_(std::move(frames)),
      handlers_(std::move(handlers)),
      received_(view, "user-message-received", G_CALLBACK(&PageChannel::Received), this) {}

bool PageChannel::Send(std::uint64_t frame_id, cef_impl::Ref<cef_process_message_t> message) {
  win32::CheckThread(thread_);
  // Id 0 skips the lookup, so a message to the main frame can go out before any frame was
  // reported.
  if (frame_id != 0 && !frames_->Find(frame_id)) return false;
  glib::Ref<GVariant> parameters = messages::ToVariant(frame_id, message.get());
  if (!parameters) return false;
  // Marked only after the conversion, which still has to read the message; a failed conversion
  // returns before this.
  cef_wire::MarkSent(message.get());
  webkit_web_view_send_message_to_page(
      view_, webkit_user_message_new(messages::kProcessMessage, parameters.get()), nullptr,
      nullptr, nullptr);
  return true;
}

bool PageChannel::Act(messages::FrameAction action, std::optional<OnceVisitor> visitor) {
  win32::CheckThread(thread_);
  // Unlike Send, an action needs a definite frame, so 0 is refused.
  if (action.frame_id == 0 || !frames_->Find(action.frame_id)) return false;
  // Id 0 means that no text is awaited. Three actions of which the second has no visitor get 1, 0
  // and 2.
  action.reply_id = visitor ? ++last_reply_id_ : 0;
  glib::Ref<GVariant> parameters = messages::ToVariant(action);
  if (!parameters) return false;
  // Stored after the conversion succeeded and before the send, so a failed action leaves no entry
  // and an answer finds its visitor.
  if (visitor) waiting_texts_.emplace(action.reply_id, std::move(*visitor));
  webkit_web_view_send_message_to_page(
      view_, webkit_user_message_new(messages::kFrameAction, parameters.get()), nullptr, nullptr,
      nullptr);
  return true;
}

void PageChannel::TakeFrameText(GVariant* parameters) {
  std::optional<messages::FrameText> text = messages::ReadFrameText(parameters);
  if (!text) return;
  auto waiting = waiting_texts_.find(text->reply_id);
  if (waiting == waiting_texts_.end()) return;
  // Taken out of the map before the visit, because the visitor's code may call Act and change the
  // map. A second answer with the same id then finds nothing.
  OnceVisitor visitor = std::move(waiting->second);
  waiting_texts_.erase(waiting);
  visitor.Visit(cef_impl::FromUtf8(text->text));
}

gboolean PageChannel::Received(WebKitWebView*, WebKitUserMessage* message, gpointer self) {
  return static_cast<PageChannel*>(self)->Take(message) ? TRUE : FALSE;
}

// True means the name was one of ours, even if the contents were malformed and dropped; false
// leaves the message to the signal's other handlers.
bool PageChannel::Take(WebKitUserMessage* message) {
  win32::CheckThread(thread_);
  const char* name = webkit_user_message_get_name(message);
  GVariant* parameters = webkit_user_message_get_parameters(message);
  auto is = [&](const char* kind) { return name != nullptr && std::strcmp(name, kind) == 0; };
  if (is(messages::kProcessMessage)) {
    std::optional<messages::FramedMessage> framed = messages::ReadFramedMessage(parameters);
    // Id 0 is only valid when sending: an incoming message must name its frame.
    if (framed && framed->frame_id != 0 && frames_->Find(framed->frame_id) &&
        handlers_.process_message) {
      handlers_.process_message(framed->frame_id, std::move(framed->message));
    }
    return true;
  }
  if (is(messages::kFrameReport)) {
    std::optional<messages::FrameReport> report = messages::ReadFrameReport(parameters);
    if (report && frames_->Report(*report) && handlers_.frames_changed) handlers_.frames_changed();
    return true;
  }
  if (is(messages::kFrameText)) {
    TakeFrameText(parameters);
    return true;
  }
  if (is(messages::kFrameGone)) {
    if (std::optional<std::uint64_t> id = messages::ReadFrameGone(parameters)) {
      frames_->Remove(*id);
      if (handlers_.frames_changed) handlers_.frames_changed();
    }
    return true;
  }
  if (is(messages::kRequestChannel)) {
    OpenRequestChannel(message);
    return true;
  }
  if (is(messages::kConsoleMessage)) {
    std::optional<messages::ConsoleMessage> console = messages::ReadConsoleMessage(parameters);
    if (console && handlers_.console_message) handlers_.console_message(*console);
    return true;
  }
  return false;
}

void PageChannel::OpenRequestChannel(WebKitUserMessage* message) {
  GUnixFDList* list = webkit_user_message_get_fd_list(message);
  if (list == nullptr || g_unix_fd_list_get_length(list) != 1 || !handlers_.request) return;
  // The list returns a duplicate of the descriptor and keeps its own, so this one has to be passed
  // on to an owner.
  int socket = g_unix_fd_list_get(list, 0, nullptr);
  if (socket < 0) return;
  auto channel = std::make_unique<RequestChannel>(socket, handlers_.request);
  RequestChannel* opened = channel.get();
  channel->OnClosed([this, opened] {
    std::erase_if(request_channels_, [&](const auto& c) { return c.get() == opened; });
  });
  request_channels_.push_back(std::move(channel));
}

}  // namespace cef_webkit
