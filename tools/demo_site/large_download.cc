/*
 * Streams a generated file to each client by repeating one shared block on a timer. The handler
 * sets the headers, pauses the message and leaves the rest to callbacks: a tick appends a block
 * and unpauses, "wrote-chunk" allows the next one, and "finished" frees the Transfer. With the
 * present constants a block is 5242880 * 50 / 1000 = 262144 bytes, so the file takes 1200 blocks
 * and about 60 seconds at best.
 */
#include "tools/demo_site/large_download.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "tools/demo_site/responses.h"

namespace demo_site {
namespace {

constexpr char kMagic[] = "GLINTRA-SAF demonstration archive\n";

// Every block of the file: a line naming it, then bytes of a fixed pseudo-random sequence.
const std::array<std::uint8_t, kLargeDownloadBlock>& Block() {
  static const auto* block = [] {
    auto* bytes = new std::array<std::uint8_t, kLargeDownloadBlock>;
    std::uint32_t state = 0x9E3779B9u;
    for (auto& byte : *bytes) {
      state = state * 1664525u + 1013904223u;
      byte = static_cast<std::uint8_t>(state >> 24);
    }
    std::memcpy(bytes->data(), kMagic, sizeof kMagic - 1);
    return bytes;
  }();
  return *block;
}

// One download in progress. It lives until the message finishes (sent, or the peer went away).
struct Transfer {
  SoupServerMessage* message;
  std::uint64_t sent = 0;
  bool block_pending = false;  // a block was handed over and is not written yet
  guint timer = 0;
};

gboolean SendNextBlock(gpointer data) {
  auto* transfer = static_cast<Transfer*>(data);
  // A slow peer has not taken the last block yet, so this tick adds nothing and at most one block
  // waits.
  if (transfer->block_pending) return G_SOURCE_CONTINUE;
  SoupMessageBody* body = soup_server_message_get_response_body(transfer->message);
  const std::uint64_t size =
      std::min<std::uint64_t>(kLargeDownloadBlock, kLargeDownloadSize - transfer->sent);
  // No copy is made: the block is never freed, so libsoup can point at it for every transfer.
  soup_message_body_append(body, SOUP_MEMORY_STATIC, Block().data(), size);
  transfer->sent += size;
  transfer->block_pending = true;
  const bool last = transfer->sent == kLargeDownloadSize;
  if (last) {
    soup_message_body_complete(body);
    // Returning G_SOURCE_REMOVE ends the timer, so its id is cleared first; otherwise
    // TransferFinished would try to remove a source that no longer exists.
    transfer->timer = 0;
  }
  soup_server_message_unpause(transfer->message);  // `transfer` may be gone from here on
  return last ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

void BlockWritten(SoupServerMessage*, gpointer data) {
  static_cast<Transfer*>(data)->block_pending = false;
}

void TransferFinished(SoupServerMessage*, gpointer data) {
  auto* transfer = static_cast<Transfer*>(data);
  if (transfer->timer != 0) g_source_remove(transfer->timer);
  delete transfer;
}

void ServeLargeDownload(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                        gpointer) {
  // libsoup also routes paths below the registered one here, so only the exact path is served.
  if (std::strcmp(path, "/ftp/public/GlintraInstall.saf") != 0) return RespondNotFound(message);
  if (!IsGetOrHead(message)) return RespondMethodNotAllowed(message, "GET, HEAD");

  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
  soup_message_headers_set_content_type(headers, "application/octet-stream", nullptr);
  soup_message_headers_set_content_length(headers, kLargeDownloadSize);
  SetAttachmentName(message, "GlintraInstall.saf");
  // libsoup interns the method name, so comparing pointers is enough. HEAD gets the length but no
  // Transfer.
  if (soup_server_message_get_method(message) == SOUP_METHOD_HEAD) return;

  soup_message_body_set_accumulate(soup_server_message_get_response_body(message), FALSE);
  auto* transfer = new Transfer{message};
  g_signal_connect(message, "wrote-chunk", G_CALLBACK(BlockWritten), transfer);
  g_signal_connect(message, "finished", G_CALLBACK(TransferFinished), transfer);
  transfer->timer = g_timeout_add(kLargeDownloadTickMs, SendNextBlock, transfer);
  soup_server_message_pause(message);
}

}  // namespace

void AddLargeDownload(SoupServer* server) {
  soup_server_add_handler(server, "/ftp/public/GlintraInstall.saf", ServeLargeDownload, nullptr,
                          nullptr);
}

}  // namespace demo_site
