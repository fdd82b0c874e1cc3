/*
 * Fetches http and https addresses on a worker thread with its own main loop and posts the answer
 * to the main context the caller named. Start wraps a request in a heap-allocated Job and hands it
 * to the worker, where Begin, SendHop and OnSent take it in turn. A redirect leads back to
 * SendHop; otherwise ReadMore and OnRead collect the body until Complete. Complete and Fail both
 * end in Finish, which deletes the job, so nothing may touch a job after calling them. The mutex
 * covers the job set and the allowed certificates, which other threads reach too.
 */
#include "platform/cef/webkit/request_runner.h"

#include <glib.h>

#include <algorithm>
#include <future>
#include <initializer_list>

#include "platform/cef/webkit/header_maps.h"
#include "platform/glib/signal_connection.h"
#include "platform/glib/unique_ptr.h"

namespace cef_webkit {
namespace {

constexpr int kMaxRedirects = 20;
constexpr gsize kReadChunk = 64 * 1024;
constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr GUriFlags kUriFlags = static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS);

struct UriUnref {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};
using UriPtr = std::unique_ptr<GUri, UriUnref>;

// The sizes are compared first: bounded by one length alone, "Cookie" would match the start of
// "Cookie2". The views need not end in a zero byte.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Headers about the transport of the body, which libsoup writes from the body itself.
bool IsTransportHeader(std::string_view name) {
  return SameName(name, "Content-Length") || SameName(name, "Transfer-Encoding");
}

// The "name=value" pairs of a Cookie header, without their leading blanks.
std::vector<std::string_view> CookiePairs(std::string_view header) {
  // The views point into the text of `header`, which must outlive them. Empty pieces are skipped:
  // "a=1;; b=2" gives two pairs.
  std::vector<std::string_view> pairs;
  while (!header.empty()) {
    std::size_t end = header.find(';');
    std::string_view pair = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    if (!pair.empty()) pairs.push_back(pair);
  }
  return pairs;
}

// A pair without '=' is all name, since substr with npos takes the whole of it.
std::string_view CookieName(std::string_view pair) { return pair.substr(0, pair.find('=')); }

// The request's own cookie header as written, then the stored pairs it does not name itself.
std::string MergeCookies(std::string_view own, std::string_view stored) {
  const std::vector<std::string_view> own_pairs = CookiePairs(own);
  std::string merged(own);
  // Only the request's own names are looked up, so two stored cookies of one name both go out. Own
  // "a=1; b=2;" with stored "b=9; c=3" skips b, trims the trailing ';' and gives "a=1; b=2; c=3".
  for (std::string_view pair : CookiePairs(stored)) {
    if (std::any_of(own_pairs.begin(), own_pairs.end(),
                    [&](std::string_view mine) { return CookieName(mine) == CookieName(pair); }))
      continue;
    while (!merged.empty() && (merged.back() == ';' || merged.back() == ' ')) merged.pop_back();
    if (!merged.empty()) merged += "; ";
    merged.append(pair);
  }
  return merged;
}

// An error code has a meaning only within its domain, so the domain is tested first. `error` must
// not be null.
cef_errorcode_t CodeOf(const GError* error) {
  if (error->domain == G_IO_ERROR) {
    switch (error->code) {
      case G_IO_ERROR_CANCELLED:
        return ERR_ABORTED;
      case G_IO_ERROR_CONNECTION_REFUSED:
        return ERR_CONNECTION_REFUSED;
      case G_IO_ERROR_TIMED_OUT:
        return ERR_TIMED_OUT;
      case G_IO_ERROR_HOST_UNREACHABLE:
      case G_IO_ERROR_NETWORK_UNREACHABLE:
        return ERR_ADDRESS_UNREACHABLE;
      case G_IO_ERROR_CONNECTION_CLOSED:
        return ERR_CONNECTION_CLOSED;
      case G_IO_ERROR_NOT_FOUND:
        return ERR_FILE_NOT_FOUND;
      default:
        return ERR_FAILED;
    }
  }
  if (error->domain == G_RESOLVER_ERROR) return ERR_NAME_NOT_RESOLVED;
  if (error->domain == G_TLS_ERROR) {
    return error->code == G_TLS_ERROR_BAD_CERTIFICATE ? ERR_CERT_AUTHORITY_INVALID
                                                      : ERR_SSL_PROTOCOL_ERROR;
  }
  if (error->domain == SOUP_SESSION_ERROR) {
    return error->code == SOUP_SESSION_ERROR_TOO_MANY_REDIRECTS ? ERR_TOO_MANY_REDIRECTS
                                                                : ERR_INVALID_RESPONSE;
  }
  // Comes from reading a body part's file in Begin; another cause, such as a missing permission,
  // is reported as not found too.
  if (error->domain == G_FILE_ERROR) return ERR_FILE_NOT_FOUND;
  return ERR_FAILED;
}

// Both addresses are parsed with kUriFlags, which normalizes the port: under https, a host without
// a port and the same host with :443 compare equal.
bool SameOrigin(GUri* a, GUri* b) {
  return g_ascii_strcasecmp(g_uri_get_scheme(a), g_uri_get_scheme(b)) == 0 &&
         g_ascii_strcasecmp(g_uri_get_host(a), g_uri_get_host(b)) == 0 &&
         g_uri_get_port(a) == g_uri_get_port(b);
}

void Remove(std::vector<std::pair<std::string, std::string>>* headers,
            std::initializer_list<std::string_view> names) {
  std::erase_if(*headers, [&](const auto& header) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view name) { return SameName(header.first, name); });
  });
}

}  // namespace

// One request from Start until Finish deletes it. At most one asynchronous operation of a job is
// pending at a time, so its callbacks can carry it as a bare pointer.
struct RequestRunner::Job {
  Job(RequestRunner* runner, PlannedRequest request, GMainContext* reply, Done done)
      : runner(runner),
        request(std::move(request)),
        reply(g_main_context_ref(reply)),
        done(std::move(done)) {}

  RequestRunner* runner;
  PlannedRequest request;  // its method, body and headers change as redirects are followed
  std::unique_ptr<GMainContext, ContextUnref> reply;
  Done done;
  glib::Ref<GCancellable> cancellable = glib::Ref<GCancellable>::Adopt(g_cancellable_new());
  // The current hop's address; null until Begin has parsed the request's URL.
  UriPtr uri;
  glib::Ref<GBytes> body;  // none: no body
  int redirects = 0;
  glib::Ref<SoupMessage> message;
  // Declared after `message`, so it is destroyed before the job gives up its reference to the
  // message.
  glib::SignalConnection accept_certificate;
  glib::Ref<GInputStream> stream;
  RequestAnswer answer;
};

// What travels to the reply context once the job is gone. It shares the flag instead of pointing
// at the runner, because it may still be queued after the runner is destroyed.
struct RequestRunner::Delivery {
  std::shared_ptr<std::atomic<bool>> alive;
  Done done;
  RequestAnswer answer;
};

RequestRunner::RequestRunner(RequestRunnerOptions options)
    : options_(std::move(options)),
      alive_(std::make_shared<std::atomic<bool>>(true)),
      context_(g_main_context_new()),
      loop_(g_main_loop_new(context_.get(), FALSE)) {
  std::promise<void> ready;
  // Started in the body and not in the initializer list: the mutex and the job set are declared
  // after worker_ and would not exist yet.
  worker_ = std::thread([this, &ready] {
    // GIO delivers asynchronous results to the context that is the thread's default when the
    // operation starts; without this they would go to the global one.
    g_main_context_push_thread_default(context_.get());
    session_ = glib::Ref<SoupSession>::Adopt(soup_session_new_with_options(
        "timeout", options_.timeout_seconds, "user-agent",
        options_.user_agent.empty() ? nullptr : options_.user_agent.c_str(), nullptr));
    ready.set_value();
    Run();
    // Released here, not by the destructor, so that the session ends on the thread that used it.
    session_ = {};
    g_main_context_pop_thread_default(context_.get());
  });
  // The lambda holds `ready` by reference, so the constructor must not return before the worker
  // has set it.
  ready.get_future().wait();
}

RequestRunner::~RequestRunner() {
  win32::CheckThread(owner_);
  // Cleared before the worker ends, because jobs cancelled during the shutdown still post their
  // answers, which must find it false.
  alive_->store(false);
  // Quitting is posted to the loop and not called from here: if the worker has not entered
  // g_main_loop_run yet, a direct quit would be lost and the join would never end.
  g_main_context_invoke(
      context_.get(),
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_.get());
  worker_.join();
}

void RequestRunner::Run() {
  g_main_loop_run(loop_.get());
  // Ending: what still runs is cancelled and finishes (unheard) before the session goes.
  while (true) {
    std::vector<glib::Ref<GCancellable>> running;
    {
      std::scoped_lock lock(mutex_);
      if (jobs_.empty()) break;
      for (Job* job : jobs_) running.push_back(job->cancellable);
    }
    // Cancelling runs the cancellable's handlers at once, so it happens without the mutex, which
    // Finish needs, and on references that can outlast their jobs.
    for (const auto& cancellable : running) g_cancellable_cancel(cancellable.get());
    // Blocks until a source is ready, such as the callback of a cancelled operation, whose job
    // then leaves jobs_ through Finish.
    g_main_context_iteration(context_.get(), TRUE);
  }
}

void RequestRunner::Start(PlannedRequest request, GMainContext* reply_context, Done done) {
  if (reply_context == nullptr) reply_context = g_main_context_default();
  auto* job = new Job(this, std::move(request), reply_context, std::move(done));
  {
    std::scoped_lock lock(mutex_);
    // Inserted before Begin can run: a job that failed at once would otherwise be deleted first,
    // and its dead pointer would then stay in the set. The lock ends before the invoke, which runs
    // Begin directly when called on the worker.
    jobs_.insert(job);
  }
  g_main_context_invoke(context_.get(), &RequestRunner::Begin, job);
}

void RequestRunner::AllowCertificate(GTlsCertificate* certificate, std::string host) {
  std::scoped_lock lock(mutex_);
  // Nothing removes an entry, so the exception lasts as long as the runner.
  allowed_.emplace_back(std::move(host), glib::Ref<GTlsCertificate>::Share(certificate));
}

gboolean RequestRunner::Begin(gpointer data) {
  Job* job = static_cast<Job*>(data);
  RequestRunner* self = job->runner;
  // True when the runner was shut down while this call was still queued.
  if (g_cancellable_is_cancelled(job->cancellable.get())) {
    self->Fail(job, ERR_ABORTED, "cancelled");
    return G_SOURCE_REMOVE;
  }
  g_autoptr(GError) error = nullptr;
  job->uri.reset(g_uri_parse(job->request.url.c_str(), kUriFlags, &error));
  if (job->uri == nullptr) {
    self->Fail(job, ERR_INVALID_URL, error->message);
    return G_SOURCE_REMOVE;
  }
  const char* scheme = g_uri_get_scheme(job->uri.get());
  if (g_ascii_strcasecmp(scheme, "http") != 0 && g_ascii_strcasecmp(scheme, "https") != 0) {
    self->Fail(job, ERR_UNKNOWN_URL_SCHEME, scheme);
    return G_SOURCE_REMOVE;
  }
  if ((job->request.flags & UR_FLAG_ONLY_FROM_CACHE) != 0) {  // there is no cache
    self->Fail(job, ERR_CACHE_MISS, "not in the cache");
    return G_SOURCE_REMOVE;
  }
  // HTTP gives methods and header names the same token grammar, so one check serves both.
  if (!IsHeaderName(job->request.method)) {
    self->Fail(job, ERR_INVALID_ARGUMENT, "bad method " + job->request.method);
    return G_SOURCE_REMOVE;
  }
  if (job->request.has_body) {
    std::string bytes;
    for (const BodyPart& part : job->request.body) {
      if (!part.is_file) {
        bytes += part.bytes;
        continue;
      }
      glib::UniquePtr<char> contents;
      gsize length = 0;
      char* read = nullptr;
      if (!g_file_get_contents(part.bytes.c_str(), &read, &length, &error)) {
        self->Fail(job, error);
        return G_SOURCE_REMOVE;
      }
      contents.reset(read);
      bytes.append(read, length);
    }
    // Made even when the parts add up to nothing, so an empty body still counts as one. It stays
    // with the job, because a redirect that keeps the method sends it again.
    job->body = glib::Ref<GBytes>::Adopt(g_bytes_new(bytes.data(), bytes.size()));
  }
  self->SendHop(job);
  return G_SOURCE_REMOVE;
}

void RequestRunner::SendHop(Job* job) {
  // Disconnects the handler from the previous hop's message before that message is replaced.
  job->accept_certificate = {};
  job->message = glib::Ref<SoupMessage>::Adopt(
      soup_message_new_from_uri(job->request.method.c_str(), job->uri.get()));
  SoupMessage* message = job->message.get();
  // libsoup would otherwise follow redirects itself, and FollowRedirect could neither change the
  // headers nor have cookies handled between hops.
  soup_message_add_flags(message, SOUP_MESSAGE_NO_REDIRECT);
  SoupMessageHeaders* headers = soup_message_get_request_headers(message);
  std::string own_cookies;
  bool typed = false;
  for (const auto& [name, value] : job->request.headers) {
    // An unusable header is left out; the request still goes.
    if (!IsHeaderName(name) || !IsHeaderValue(value) || IsTransportHeader(name)) continue;
    if (SameName(name, "Cookie")) {
      // Several Cookie headers become one, and the earlier header wins where both name a cookie.
      own_cookies = own_cookies.empty() ? value : MergeCookies(own_cookies, value);
      continue;
    }
    typed = typed || SameName(name, "Content-Type");
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  std::string stored;
  // Asked again for each hop, with that hop's address.
  if (options_.cookies != nullptr) stored = options_.cookies->CookieHeaderFor(job->uri.get());
  std::string cookies = MergeCookies(own_cookies, stored);
  if (!cookies.empty() && IsHeaderValue(cookies))
    soup_message_headers_append(headers, "Cookie", cookies.c_str());
  // A null type leaves the Content-Type appended above as it is.
  if (job->body)
    soup_message_set_request_body_from_bytes(message, typed ? nullptr : kFormType, job->body.get());
  job->accept_certificate = glib::SignalConnection(
      message, "accept-certificate", G_CALLBACK(&RequestRunner::OnAcceptCertificate), job);
  soup_session_send_async(session_.get(), message, G_PRIORITY_DEFAULT, job->cancellable.get(),
                          &RequestRunner::OnSent, job);
}

void RequestRunner::OnSent(GObject* session, GAsyncResult* result, gpointer data) {
  Job* job = static_cast<Job*>(data);
  RequestRunner* self = job->runner;
  g_autoptr(GError) error = nullptr;
  job->stream = glib::Ref<GInputStream>::Adopt(
      soup_session_send_finish(SOUP_SESSION(session), result, &error));
  if (!job->stream) {
    self->Fail(job, error);
    return;
  }
  // Stored before the redirect is followed, so that the next hop can already send them, as after a
  // login that sets a cookie and answers 302. job->uri is still the address that answered.
  if (self->options_.cookies != nullptr) {
    std::vector<CookiePtr> cookies;
    GSList* set = soup_cookies_from_response(job->message.get());
    for (GSList* item = set; item != nullptr; item = item->next)
      cookies.emplace_back(static_cast<SoupCookie*>(item->data));
    g_slist_free(set);
    if (!cookies.empty()) self->options_.cookies->Store(job->uri.get(), std::move(cookies));
  }
  // True means the job has moved on or is already deleted: it must not be used here any more.
  if (self->FollowRedirect(job)) return;
  if ((job->request.flags & UR_FLAG_NO_DOWNLOAD_DATA) != 0) {
    self->Complete(job);
    return;
  }
  self->ReadMore(job);
}

// Sends the next hop when the answer is a redirect to follow; false when it is the answer.
bool RequestRunner::FollowRedirect(Job* job) {
  SoupMessage* message = job->message.get();
  const guint status = soup_message_get_status(message);
  const bool redirect =
      status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
  // Belongs to the message, so it is used before SendHop replaces that message.
  const char* location =
      soup_message_headers_get_one(soup_message_get_response_headers(message), "Location");
  if (!redirect || location == nullptr || (job->request.flags & UR_FLAG_STOP_ON_REDIRECT) != 0)
    return false;
  UriPtr next(g_uri_parse_relative(job->uri.get(), location, kUriFlags, nullptr));
  // A target that cannot be parsed is no failure: the redirect response itself becomes the answer,
  // as it does for a scheme other than http and https.
  if (next == nullptr) return false;
  const char* scheme = g_uri_get_scheme(next.get());
  if (g_ascii_strcasecmp(scheme, "http") != 0 && g_ascii_strcasecmp(scheme, "https") != 0)
    return false;
  // Counted before the test: the 20th redirect is followed, the 21st fails.
  if (++job->redirects > kMaxRedirects) {
    Fail(job, ERR_TOO_MANY_REDIRECTS, "more than 20 redirects");
    return true;
  }
  std::string& method = job->request.method;
  // A POST answered with 302 goes on as GET without its body, while a PUT answered with 302 and
  // anything answered with 307 or 308 keep method and body.
  const bool to_get =
      (status == 303 && method != "HEAD") || ((status == 301 || status == 302) && method == "POST");
  if (to_get) {
    method = "GET";
    job->body = {};
    Remove(&job->request.headers, {"Content-Type", "Content-Length"});
  }
  // Compared while job->uri is still the old hop. The headers leave the job itself, so they stay
  // away even if a later hop returns to the first origin.
  if (!SameOrigin(job->uri.get(), next.get()))
    Remove(&job->request.headers, {"Cookie", "Authorization"});
  job->uri = std::move(next);
  // The redirect's own body is dropped unread.
  job->stream = {};
  SendHop(job);
  return true;
}

void RequestRunner::ReadMore(Job* job) {
  g_input_stream_read_bytes_async(job->stream.get(), kReadChunk, G_PRIORITY_DEFAULT,
                                  job->cancellable.get(), &RequestRunner::OnRead, job);
}

void RequestRunner::OnRead(GObject* stream, GAsyncResult* result, gpointer data) {
  Job* job = static_cast<Job*>(data);
  RequestRunner* self = job->runner;
  g_autoptr(GError) error = nullptr;
  g_autoptr(GBytes) bytes =
      g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, &error);
  if (bytes == nullptr) {
    self->Fail(job, error);
    return;
  }
  gsize size = 0;
  const char* data_bytes = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  // An empty chunk is the regular end of the stream; a null one was an error.
  if (size == 0) {
    self->Complete(job);
    return;
  }
  // Tested before appending, so the stored body never exceeds the limit. A body of exactly
  // max_body_bytes passes, one byte more fails.
  if (job->answer.body.size() + size > self->options_.max_body_bytes) {
    self->Fail(job, ERR_FAILED, "the answer is too long");
    return;
  }
  job->answer.body.append(data_bytes, size);
  self->ReadMore(job);
}

void RequestRunner::Complete(Job* job) {
  SoupMessage* message = job->message.get();
  RequestAnswer& answer = job->answer;
  answer.status = static_cast<int>(soup_message_get_status(message));
  if (const char* reason = soup_message_get_reason_phrase(message)) answer.status_text = reason;
  SoupMessageHeaders* headers = soup_message_get_response_headers(message);
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, headers);
  const char* name = nullptr;
  const char* value = nullptr;
  // A name the response repeats, such as Set-Cookie, gets an entry each time.
  while (soup_message_headers_iter_next(&iter, &name, &value))
    answer.headers.emplace_back(name, value);
  GHashTable* params = nullptr;
  // The parameter table is the caller's to destroy when a type is returned, and the charset lies
  // inside it, so it is copied first.
  if (const char* type = soup_message_headers_get_content_type(headers, &params)) {
    answer.mime_type = type;
    if (const char* charset = static_cast<const char*>(g_hash_table_lookup(params, "charset")))
      answer.charset = charset;
    g_hash_table_destroy(params);
  }
  glib::UniquePtr<char> url(g_uri_to_string(job->uri.get()));
  answer.url = url.get();
  Finish(job);
}

void RequestRunner::Fail(Job* job, GError* error) { Fail(job, CodeOf(error), error->message); }

void RequestRunner::Fail(Job* job, cef_errorcode_t code, std::string text) {
  // Drops whatever part of the body had arrived: a failed answer carries only the error and the
  // address.
  job->answer = RequestAnswer{};
  job->answer.error = code;
  job->answer.error_text = std::move(text);
  // The address as first requested, because job->uri may be null when parsing failed.
  job->answer.url = job->request.url;
  Finish(job);
}

void RequestRunner::Finish(Job* job) {
  // Takes the callback and the answer out of the job, which is deleted below, perhaps before the
  // reply context gets to run them.
  auto* delivery = new Delivery{alive_, std::move(job->done), std::move(job->answer)};
  g_main_context_invoke_full(
      job->reply.get(), G_PRIORITY_DEFAULT,
      [](gpointer data) {
        auto* delivery = static_cast<Delivery*>(data);
        if (delivery->alive->load()) delivery->done(std::move(delivery->answer));
        return G_SOURCE_REMOVE;
      },
      delivery, [](gpointer data) { delete static_cast<Delivery*>(data); });
  {
    // Run waits for this set to become empty at shutdown, so each job has to leave it here.
    std::scoped_lock lock(mutex_);
    jobs_.erase(job);
  }
  delete job;
}

// libsoup asks this when a certificate did not pass verification. TRUE accepts it for the current
// hop's host if that very certificate was allowed for it; FALSE lets the send fail, which reaches
// OnSent as an error.
gboolean RequestRunner::OnAcceptCertificate(GObject*, GTlsCertificate* certificate,
                                            GTlsCertificateFlags, gpointer data) {
  Job* job = static_cast<Job*>(data);
  RequestRunner* self = job->runner;
  const char* host = g_uri_get_host(job->uri.get());
  std::scoped_lock lock(self->mutex_);
  for (const auto& [allowed_host, allowed] : self->allowed_) {
    if (g_ascii_strcasecmp(allowed_host.c_str(), host) == 0 &&
        g_tls_certificate_is_same(allowed.get(), certificate))
      return TRUE;
  }
  return FALSE;
}

}  // namespace cef_webkit
