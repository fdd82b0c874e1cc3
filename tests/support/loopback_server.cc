/*
 * Serves canned answers to a test from a libsoup server on its own thread and keeps a copy of each
 * request. The constructor waits until that thread reports its port, then OnRequest runs on the
 * server's thread for each request: it copies the request into received_ under the mutex, then
 * walks a chain of path checks in which the first match answers and returns. Tests build addresses
 * with Url and read the record through Received, which locks the same mutex. The destructor ends
 * the loop and joins the thread before it frees what the thread used.
 */
#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>

std::string ReceivedRequest::Header(std::string_view name) const {
  std::string joined;
  bool found = false;
  for (const auto& [key, value] : headers) {
    if (g_ascii_strcasecmp(key.c_str(), std::string(name).c_str()) != 0) continue;
    // The flag, not the text, records a match, so a header sent with an empty value gives "" and
    // stays distinct from "(none)".
    if (found) joined += ", ";
    joined += value;
    found = true;
  }
  return found ? joined : "(none)";
}

LoopbackServer::LoopbackServer(const char* certificate, const char* key)
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
  // The thread refers to this local promise and to the constructor's arguments, which is why the
  // constructor must wait for the port before it returns. That wait also makes the thread's write
  // to scheme_ visible to later calls of Url.
  std::promise<int> ready;
  thread_ = std::thread([&] {
    // This must precede the server's creation and listening, so that its sockets are attached to
    // context_, the context that loop_ runs.
    g_main_context_push_thread_default(context_);
    GTlsCertificate* tls = nullptr;
    if (certificate != nullptr) {
      tls = g_tls_certificate_new_from_files(certificate, key, nullptr);
      scheme_ = "https";
    }
    SoupServer* server =
        SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, "tls-certificate", tls, nullptr));
    soup_server_add_handler(server, nullptr, &LoopbackServer::OnRequest, this, nullptr);
    int port = 0;
    const auto options = static_cast<SoupServerListenOptions>(
        SOUP_SERVER_LISTEN_IPV4_ONLY | (tls != nullptr ? SOUP_SERVER_LISTEN_HTTPS : 0));
    if (soup_server_listen_local(server, 0, options, nullptr)) {
      GSList* uris = soup_server_get_uris(server);
      if (uris != nullptr) port = g_uri_get_port(static_cast<GUri*>(uris->data));
      g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    }
    // The server holds its own reference to the certificate, so the one from loading it can go.
    if (tls != nullptr) g_object_unref(tls);
    ready.set_value(port);
    // Port 0 stands for a failed start: the loop is skipped and the thread cleans up and ends,
    // leaving the destructor a finished thread to join.
    if (port != 0) g_main_loop_run(loop_);
    soup_server_disconnect(server);
    g_object_unref(server);
    g_main_context_pop_thread_default(context_);
  });
  port_ = ready.get_future().get();
  EXPECT_NE(port_, 0) << "the loopback server did not start";
}

LoopbackServer::~LoopbackServer() {
  g_main_context_invoke(
      context_,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  // The thread still uses the loop and context while it winds down, so both are released only
  // after the join.
  thread_.join();
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

std::string LoopbackServer::Url(std::string_view path, std::string_view host) const {
  return scheme_ + "://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

std::vector<ReceivedRequest> LoopbackServer::Received() const {
  std::scoped_lock lock(mutex_);
  return received_;
}

// The answers by path:
//   /echo         200 "answer" as text/plain; utf-8, and the cookie served=yes
//   /redirect/N   N (303, 307, ...) to /echo; /away to /echo on "localhost"; /loop to itself
//   /big          200 with 4096 bytes
//   /slow         never answers
//   /basic-auth/U/P  200 "signed in" with the Basic credentials U:P, else 401 asking for them
//                    (realm "Orvalt test") with the page "Refused"
//   /page         200, a page "Page" with a style sheet, a script and two images from /sub/, an
//                 image from /status/404 and one from /redirect/302
//   /form         200, a page with a form posting "fromdate" and "productname" to /echo
//   /sub/NAME     200, a small body of the type NAME's extension names
//   /status/N     N, a small text
void LoopbackServer::OnRequest(SoupServer*, SoupServerMessage* message, const char* path,
                               GHashTable*, gpointer data) {
  auto* self = static_cast<LoopbackServer*>(data);
  ReceivedRequest request;
  request.method = soup_server_message_get_method(message);
  request.path = path;
  // The query is null when the address has no "?", and the field then stays empty.
  if (const char* query = g_uri_get_query(soup_server_message_get_uri(message)))
    request.query = query;
  GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(message));
  gsize size = 0;
  const char* bytes = static_cast<const char*>(g_bytes_get_data(body, &size));
  // An empty body may come with a null pointer, which a string must not be assigned from even with
  // size 0.
  request.body.assign(bytes != nullptr ? bytes : "", size);
  g_bytes_unref(body);
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, soup_server_message_get_request_headers(message));
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value))
    request.headers.emplace_back(name, value);
  {
    // Recording comes before the choice of an answer, so requests for /slow and for unlisted paths
    // appear in Received too.
    std::scoped_lock lock(self->mutex_);
    self->received_.push_back(request);
  }

  SoupMessageHeaders* reply = soup_server_message_get_response_headers(message);
  const std::string where = request.path;
  if (where == "/slow") {
    // Pausing stops libsoup from sending a reply when the handler returns. Nothing here resumes
    // the message, so the client waits until it gives up or the server goes.
    soup_server_message_pause(message);
    return;
  }
  if (where.rfind("/redirect/", 0) == 0) {
    // The prefix is 10 characters long, so "/redirect/307" leaves "307". The rest must start with
    // a number, since std::stoi throws otherwise.
    soup_server_message_set_status(message, std::stoi(where.substr(10)), nullptr);
    soup_message_headers_append(reply, "Location", "/echo");
    return;
  }
  if (where == "/away" || where == "/loop") {
    soup_server_message_set_status(message, 302, nullptr);
    // Naming "localhost" makes the client change host while still reaching this server. The string
    // from Url lives until the call ends, and libsoup copies the header's value.
    soup_message_headers_append(
        reply, "Location", where == "/loop" ? "/loop" : self->Url("/echo", "localhost").c_str());
    return;
  }
  if (where.rfind("/basic-auth/", 0) == 0) {
    const std::string pair = where.substr(12);
    // "/basic-auth/ann/pw" gives user "ann" and password "pw"; without a second slash the whole
    // rest is the user and the password is empty.
    const std::size_t slash = pair.find('/');
    const std::string user = pair.substr(0, slash);
    const std::string password = slash == std::string::npos ? "" : pair.substr(slash + 1);
    // The extra 1 counts the colon: "ann:pw" is 3 + 2 + 1 = 6 bytes.
    char* expected = g_base64_encode(reinterpret_cast<const guchar*>((user + ":" + password).data()),
                                     user.size() + password.size() + 1);
    // A request without the header yields "(none)", which cannot equal a "Basic " value, so a
    // first visit gets the 401 and its challenge.
    const bool signed_in = request.Header("Authorization") == std::string("Basic ") + expected;
    g_free(expected);
    if (signed_in) {
      static constexpr char kSignedIn[] = "<title>Signed in</title>signed in";
      soup_server_message_set_status(message, 200, nullptr);
      soup_server_message_set_response(message, "text/html", SOUP_MEMORY_STATIC, kSignedIn,
                                       sizeof kSignedIn - 1);
      return;
    }
    static constexpr char kRefused[] = "<title>Refused</title>refused";
    soup_server_message_set_status(message, 401, nullptr);
    soup_message_headers_append(reply, "WWW-Authenticate", "Basic realm=\"Orvalt test\"");
    soup_server_message_set_response(message, "text/html", SOUP_MEMORY_STATIC, kRefused,
                                     sizeof kRefused - 1);
    return;
  }
  // The pages are string literals that live as long as the program, so they can be handed to
  // libsoup without a copy.
  static const std::pair<const char*, const char*> kPages[] = {
      {"/page",
       "<html><head><title>Page</title><link rel=stylesheet href=/sub/style.css>"
       "<script src=/sub/script.js></script></head><body><img src=/sub/image.png>"
       "<img src=/sub/blocked.png><img src=/status/404><img src=/redirect/302></body></html>"},
      {"/form",
       "<html><head><title>Form</title></head><body><form id=f method=post action=/echo>"
       "<input name=fromdate value=2020/03/01><input name=productname value='a b'>"
       "</form></body></html>"},
  };
  for (const auto& [path, page] : kPages) {
    // Here path is the table's entry and hides the parameter of that name; the requested path is
    // in where.
    if (where != path) continue;
    soup_server_message_set_status(message, 200, nullptr);
    soup_server_message_set_response(message, "text/html", SOUP_MEMORY_STATIC, page,
                                     std::strlen(page));
    return;
  }
  if (where.rfind("/sub/", 0) == 0) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".css", "text/css"}, {".js", "text/javascript"}, {".png", "image/png"}};
    const char* type = "application/octet-stream";
    for (const auto& [extension, mime] : kTypes) {
      // The size check keeps the subtraction from wrapping. "/sub/style.css" has 14 characters, so
      // the comparison starts at 10 and finds ".css"; an extension not in the table keeps the
      // general binary type.
      if (where.size() > std::strlen(extension) &&
          where.compare(where.size() - std::strlen(extension), std::string::npos, extension) == 0)
        type = mime;
    }
    soup_server_message_set_status(message, 200, nullptr);
    // The 9 is the length of this text, which is sent whatever the type, so a .png from here holds
    // no real image.
    soup_server_message_set_response(message, type, SOUP_MEMORY_STATIC, "/* sub */", 9);
    return;
  }
  if (where.rfind("/status/", 0) == 0) {
    soup_server_message_set_status(message, std::stoi(where.substr(8)), nullptr);
    soup_server_message_set_response(message, "text/plain", SOUP_MEMORY_STATIC, "status", 6);
    return;
  }
  if (where == "/big") {
    std::string big(4096, 'b');
    soup_server_message_set_status(message, 200, nullptr);
    soup_server_message_set_response(message, "application/octet-stream", SOUP_MEMORY_COPY,
                                     big.data(), big.size());
    return;
  }
  // Any path that matched nothing above ends here, not just /echo, so a mistyped path gets 200 and
  // the cookie rather than a 404.
  soup_server_message_set_status(message, 200, nullptr);
  soup_message_headers_append(reply, "Set-Cookie", "served=yes; Path=/");
  soup_message_headers_append(reply, "X-Reply", "one");
  soup_server_message_set_response(message, "text/plain; charset=utf-8", SOUP_MEMORY_STATIC,
                                   "answer", 6);
}
