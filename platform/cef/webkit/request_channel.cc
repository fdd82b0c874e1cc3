/*
 * Answers a page's request queries over a datagram socket from the GLib main loop. The watch calls
 * Readable, which has Answer receive one datagram, run the hook and send the reply under the
 * query's id. When Answer reports the end, the watch is dropped and the closed callback runs.
 */
#include "platform/cef/webkit/request_channel.h"

#include <glib-unix.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace cef_webkit {

namespace messages = cef_page_messages;

RequestChannel::RequestChannel(int socket, Hook hook) : socket_(socket), hook_(std::move(hook)) {
  watch_ = g_unix_fd_add(socket_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                         &RequestChannel::Readable, this);
}

RequestChannel::~RequestChannel() {
  win32::CheckThread(thread_);
  if (watch_ != 0) g_source_remove(watch_);
  close(socket_);
}

gboolean RequestChannel::Readable(gint, GIOCondition condition, gpointer data) {
  auto* self = static_cast<RequestChannel*>(data);
  // Input is tried before a hang-up counts, so queries still queued when the page side goes are
  // read first.
  if ((condition & G_IO_IN) != 0 && self->Answer()) return G_SOURCE_CONTINUE;
  // The source ends through the return value below; cleared, it is not removed a second time by a
  // destructor that closed may trigger.
  self->watch_ = 0;
  std::function<void()> closed = std::move(self->closed_);
  if (closed) closed();  // may destroy the channel
  return G_SOURCE_REMOVE;
}

bool RequestChannel::Answer() {
  win32::CheckThread(thread_);
  std::string buffer(messages::kMaxRequestDatagram, '\0');
  // With MSG_TRUNC, recv returns the datagram's full length even when it was cut, which is how the
  // check below spots one too long.
  ssize_t got = recv(socket_, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT);
  if (got == 0) return false;
  if (got < 0) return errno == EAGAIN || errno == EINTR;
  if (static_cast<std::size_t>(got) > buffer.size()) return true;  // too long: not read
  std::optional<messages::RequestQuery> query =
      messages::ReadRequestQuery(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  if (!query) return true;
  messages::RequestAnswer answer = hook_ ? hook_(*query) : messages::RequestAnswer{};
  answer.id = query->id;
  std::string datagram = messages::ToDatagram(answer);
  return send(socket_, datagram.data(), datagram.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0 ||
         errno == EAGAIN;
}

}  // namespace cef_webkit
