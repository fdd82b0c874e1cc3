/*
 * Performs one HTTP exchange from start to finish on the calling thread and returns everything
 * learned in a plain struct. Fetch builds a new session for each call, so no connection or trust
 * setting carries over to the next one. Failures are not thrown: they return as text in the reply,
 * and how much of the rest is filled shows how far the exchange got.
 */
#include "tests/support/http_client.h"

#include <libsoup/soup.h>

#include <algorithm>

namespace testing_support {

std::string HttpReply::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The name is copied into a string because a string_view need not end in a zero byte, which
    // the C comparison needs.
    if (g_ascii_strcasecmp(key.c_str(), std::string(name).c_str()) == 0) return value;
  }
  return {};
}

HttpReply Fetch(const HttpRequest& request, const std::string& certificate_file,
                std::size_t body_limit) {
  HttpReply reply;
  // The timeout is in seconds and applies to socket activity, so a server that falls silent ends
  // in an error instead of blocking the test.
  g_autoptr(SoupSession) session = soup_session_new_with_options("timeout", 30u, nullptr);
  if (!certificate_file.empty()) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GTlsDatabase) trusted = g_tls_file_database_new(certificate_file.c_str(), &error);
    if (trusted == nullptr) {
      reply.error = error->message;
      return reply;
    }
    // This database replaces the system's trust store for the session, so a server whose
    // certificate does not lead to this file is refused.
    soup_session_set_tls_database(session, trusted);
  }
  g_autoptr(SoupMessage) message = soup_message_new(request.method.c_str(), request.url.c_str());
  if (message == nullptr) {
    reply.error = "bad address " + request.url;
    return reply;
  }
  SoupMessageHeaders* headers = soup_message_get_request_headers(message);
  for (const auto& [name, value] : request.headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  if (!request.content_type.empty()) {
    g_autoptr(GBytes) body = g_bytes_new(request.body.data(), request.body.size());
    soup_message_set_request_body_from_bytes(message, request.content_type.c_str(), body);
  }

  const auto start = std::chrono::steady_clock::now();
  g_autoptr(GError) error = nullptr;
  g_autoptr(GInputStream) stream = soup_session_send(session, message, nullptr, &error);
  // A null stream means that no answer came at all; a 404 or 500 still gives a stream and is
  // reported through the status.
  if (stream == nullptr) {
    reply.tls_refused = error->domain == G_TLS_ERROR;
    reply.error = error->message;
    return reply;
  }
  reply.status = soup_message_get_status(message);
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, soup_message_get_response_headers(message));
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value))
    reply.headers.emplace_back(name, value);

  char buffer[64 * 1024];
  while (reply.body.size() < body_limit) {
    // With a limit of 100000 the first read asks for 65536 bytes and later ones for no more than
    // the 34464 left. A limit of 0 reads nothing.
    const gsize wanted = std::min(sizeof buffer, body_limit - reply.body.size());
    const gssize got = g_input_stream_read(stream, buffer, wanted, nullptr, &error);
    // Zero is the end of the body; a negative count is a failure that has filled error, reported
    // after the loop beside the status and the part already read.
    if (got <= 0) break;
    reply.body.append(buffer, static_cast<std::size_t>(got));
  }
  reply.elapsed = std::chrono::steady_clock::now() - start;
  if (error != nullptr) reply.error = error->message;
  g_input_stream_close(stream, nullptr, nullptr);
  return reply;
}

}  // namespace testing_support
