// A small web site on 127.0.0.1 that a test starts for itself: a table of pages by path, each
// with its status, type, further headers and body; any other path answers 404. A page may send
// its body in pieces a few milliseconds apart (a download to follow), and stop part-way without
// ever ending. It runs on a thread of its own, over libsoup, until it goes.
#pragma once

#include <glib.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct SitePage {
  std::string path;
  int status = 200;
  std::string body;
  std::string type = "text/html; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers = {};
  std::size_t piece = 0;                    // 0: the body at once
  std::size_t stop_at = std::string::npos;  // pieces end here, and the answer never ends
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
  // Sends one page's body piece by piece, each after the last was written; it goes with its
  // message (also when the client hangs up).
  struct Pacer {
    static constexpr guint kPause = 2;  // milliseconds between pieces

    static void Start(SoupServerMessage* message, const SitePage& page, GMainContext* context) {
      auto* pacer = new Pacer{message, &page, context};
      SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
      soup_message_headers_set_content_type(headers, page.type.c_str(), nullptr);
      soup_message_headers_set_content_length(headers, static_cast<goffset>(page.body.size()));
      soup_message_body_set_accumulate(soup_server_message_get_response_body(message), FALSE);
      g_signal_connect(message, "wrote-chunk", G_CALLBACK(&Wrote), pacer);
      g_object_weak_ref(G_OBJECT(message), [](gpointer data, GObject*) {
        auto* gone = static_cast<Pacer*>(data);
        if (gone->timer != nullptr) g_source_destroy(gone->timer);
        delete gone;
      }, pacer);
      pacer->SendPiece(false);  // the handler has not returned yet: nothing to resume
    }
    ~Pacer() {
      if (timer != nullptr) g_source_unref(timer);
    }
    static void Wrote(SoupServerMessage*, gpointer data) {
      auto* pacer = static_cast<Pacer*>(data);
      if (pacer->timer != nullptr) return;
      pacer->timer = g_timeout_source_new(kPause);
      g_source_set_callback(pacer->timer, [](gpointer self) {
        auto* due = static_cast<Pacer*>(self);
        g_source_unref(std::exchange(due->timer, nullptr));
        due->SendPiece(true);
        return G_SOURCE_REMOVE;
      }, pacer, nullptr);
      g_source_attach(pacer->timer, pacer->context);
    }
    void SendPiece(bool resume) {
      SoupMessageBody* body = soup_server_message_get_response_body(message);
      const std::size_t end = std::min({sent + page->piece, page->body.size(), page->stop_at});
      if (end > sent) {
        soup_message_body_append(body, SOUP_MEMORY_COPY, page->body.data() + sent, end - sent);
        sent = end;
      } else if (sent == page->body.size()) {
        soup_message_body_complete(body);
      } else {
        return;  // stopped: the answer stays open
      }
      if (resume) soup_server_message_unpause(message);
    }

    SoupServerMessage* message;
    const SitePage* page;
    GMainContext* context;
    std::size_t sent = 0;
    GSource* timer = nullptr;
  };

  static void Answer(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                     gpointer data) {
    auto* site = static_cast<LoopbackSite*>(data);
    for (const SitePage& page : site->pages_) {
      if (page.path != path) continue;
      soup_server_message_set_status(message, static_cast<guint>(page.status), nullptr);
      SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
      for (const auto& [name, value] : page.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
      if (page.piece > 0) {
        Pacer::Start(message, page, site->context_);
        return;
      }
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
