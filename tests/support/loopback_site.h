// A small web site on 127.0.0.1 that a test starts for itself: a table of pages by path, each
// with its status, type and body; any other path answers 404. It runs on a thread of its own,
// over libsoup, until it goes.
#pragma once

#include <glib.h>
#include <libsoup/soup.h>

#include <atomic>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

struct SitePage {
  std::string path;
  int status = 200;
  std::string body;
  std::string type = "text/html; charset=utf-8";
};

class LoopbackSite {
 public:
  explicit LoopbackSite(std::vector<SitePage> pages)
      : pages_(std::move(pages)), context_(g_main_context_new()) {
    std::promise<int> port;
    thread_ = std::thread([this, &port] { Run(port); });
    port_ = port.get_future().get();
  }
  ~LoopbackSite() {
    stopping_ = true;
    g_main_context_wakeup(context_);
    thread_.join();
    g_main_context_unref(context_);
  }
  LoopbackSite(const LoopbackSite&) = delete;
  LoopbackSite& operator=(const LoopbackSite&) = delete;

  // 0 when the site could not start.
  int port() const { return port_; }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

 private:
  static void Answer(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                     gpointer data) {
    auto* site = static_cast<LoopbackSite*>(data);
    for (const SitePage& page : site->pages_) {
      if (page.path != path) continue;
      soup_server_message_set_status(message, static_cast<guint>(page.status), nullptr);
      soup_server_message_set_response(message, page.type.c_str(), SOUP_MEMORY_COPY,
                                       page.body.data(), page.body.size());
      return;
    }
    static constexpr char kMissing[] = "<html><title>Missing</title><body>No such page</body></html>";
    soup_server_message_set_status(message, 404, nullptr);
    soup_server_message_set_response(message, "text/html", SOUP_MEMORY_STATIC, kMissing,
                                     sizeof kMissing - 1);
  }

  void Run(std::promise<int>& port) {
    g_main_context_push_thread_default(context_);
    SoupServer* server = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(server, nullptr, &Answer, this, nullptr);
    int listening = 0;
    if (soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr)) {
      GSList* uris = soup_server_get_uris(server);
      if (uris != nullptr) listening = g_uri_get_port(static_cast<GUri*>(uris->data));
      g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    }
    port.set_value(listening);
    while (listening != 0 && !stopping_) g_main_context_iteration(context_, TRUE);
    g_object_unref(server);
    g_main_context_pop_thread_default(context_);
  }

  std::vector<SitePage> pages_;
  GMainContext* context_;  // the site thread's; released after it ended
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  int port_ = 0;
};

}  // namespace testing_support
