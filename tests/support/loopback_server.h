// A libsoup server on 127.0.0.1 for one test, run by a thread of its own: it records every
// request that reaches it and answers by path (see Answer in the .cc).
#pragma once

#include <libsoup/soup.h>

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string query;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  // Every value of the header `name`, joined by ", "; "(none)" when it did not come.
  std::string Header(std::string_view name) const;
};

class LoopbackServer {
 public:
  // With `certificate` and `key` (PEM files) the server speaks https.
  explicit LoopbackServer(const char* certificate = nullptr, const char* key = nullptr);
  ~LoopbackServer();

  // The address of `path` ("/echo"), under the host name given.
  std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;
  std::vector<ReceivedRequest> Received() const;
  int port() const { return port_; }

 private:
  static void OnRequest(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                        gpointer self);

  std::string scheme_ = "http";
  int port_ = 0;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
};
