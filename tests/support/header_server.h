// A loopback HTTP server of the test's own, on a thread of its own: it answers every path with
// a small page (the root with the images the test names) and notes each request's path and
// headers.
#pragma once

#include <libsoup/soup.h>

#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace page_test {

// The constructor starts the thread and returns only once the server listens, so address_ is fixed
// before a caller can read it. After that the two threads share seen_ alone, under mutex_: Handle
// appends on the server's thread and seen() reads on the test's.
class HeaderServer {
 public:
  struct Seen {
    std::string path;
    // Keys compare with case, and a header sent twice keeps its last value.
    std::map<std::string, std::string> headers;
  };

  explicit HeaderServer(std::string root_page) : root_page_(std::move(root_page)) {
    std::promise<std::string> started;
    thread_ = std::thread([this, &started] {
      context_ = g_main_context_new();
      // The context becomes the thread's default before the server is made, because libsoup
      // attaches its sockets to the default context of the thread that listens; otherwise loop_
      // would never serve them.
      g_main_context_push_thread_default(context_);
      loop_ = g_main_loop_new(context_, FALSE);
      SoupServer* server = soup_server_new(nullptr, nullptr);
      soup_server_add_handler(server, nullptr, &HeaderServer::Handle, this, nullptr);
      // Port 0 lets the system choose a free port, which is why the address is read back from the
      // server below.
      soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr);
      GSList* uris = soup_server_get_uris(server);
      char* text = g_uri_to_string(static_cast<GUri*>(uris->data));
      std::string address = text;
      g_free(text);
      g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
      // The server's address ends in a slash; dropping it lets callers append a path that starts
      // with one, such as "/a".
      if (!address.empty() && address.back() == '/') address.pop_back();
      started.set_value(address);
      g_main_loop_run(loop_);
      g_object_unref(server);
      g_main_loop_unref(loop_);
      g_main_context_pop_thread_default(context_);
      g_main_context_unref(context_);
    });
    address_ = started.get_future().get();
  }
  ~HeaderServer() {
    g_main_context_invoke(
        context_, [](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    // The thread releases the server, loop and context itself, and the members Handle uses must
    // outlive it, so the join comes first.
    thread_.join();
  }

  // "http://127.0.0.1:port"
  const std::string& address() const { return address_; }
  std::vector<Seen> seen() {
    std::scoped_lock lock(mutex_);
    return seen_;
  }

 private:
  static void Handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                     gpointer data) {
    auto* self = static_cast<HeaderServer*>(data);
    Seen seen{path, {}};
    soup_message_headers_foreach(
        soup_server_message_get_request_headers(message),
        [](const char* name, const char* value, gpointer out) {
          (*static_cast<std::map<std::string, std::string>*>(out))[name] = value;
        },
        &seen.headers);
    {
      // The request is noted before the answer is set, so a client that holds its answer will find
      // its request in seen().
      std::scoped_lock lock(self->mutex_);
      self->seen_.push_back(std::move(seen));
    }
    std::string body = std::string(path) == "/" ? self->root_page_ : "<html></html>";
    soup_server_message_set_status(message, 200, nullptr);
    // The body is a local string, so libsoup must take a copy that outlasts this call.
    soup_server_message_set_response(message, "text/html", SOUP_MEMORY_COPY, body.data(),
                                     body.size());
  }

  std::string root_page_;
  std::string address_;
  std::thread thread_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

}  // namespace page_test
