// Runs the requests the layer loads for the program (load_request) with libsoup on a thread of
// its own, so that what was built goes out exactly: any method, the body byte for byte, the
// headers as given, the browser's cookies (and the cookies the response sets go back to them).
// Redirects are followed here (at most 20), so cookies serve every hop; a cross-origin hop drops
// the request's own Cookie and Authorization headers. A body without a Content-Type header is
// sent as form data (application/x-www-form-urlencoded), as a page's form sends it; its length
// is always the body's own. Nothing is cached, so a request only from the cache misses.
// Created and destroyed on one thread (the GUI thread); Start may be called from any thread.
#pragma once

#include <gio/gio.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_response.h"
#include "platform/cef/webkit/cookie_store.h"
#include "platform/cef/webkit/planned_request.h"
#include "platform/glib/ref.h"
#include "platform/win32/thread_checker.h"

namespace cef_webkit {

struct RequestAnswer {
  cef_errorcode_t error = ERR_NONE;  // ERR_NONE: a response came, whatever its status
  std::string error_text;
  int status = 0;
  std::string status_text;
  std::vector<std::pair<std::string, std::string>> headers;  // in the response's order
  std::string mime_type;                                     // "" when the response names none
  std::string charset;
  std::string url;  // the address answered, after redirects
  std::string body;
};

struct RequestRunnerOptions {
  CookieStore* cookies = nullptr;  // none: no cookies; outlives the runner
  std::string user_agent;          // "" leaves the header to the request
  unsigned timeout_seconds = 60;
  std::size_t max_body_bytes = 64 << 20;  // a longer answer fails (ERR_FAILED)
};

class RequestRunner {
 public:
  using Done = std::function<void(RequestAnswer)>;

  explicit RequestRunner(RequestRunnerOptions options = {});
  // Cancels what is still running; answers not delivered yet are dropped, `done` never runs.
  ~RequestRunner();
  RequestRunner(const RequestRunner&) = delete;
  RequestRunner& operator=(const RequestRunner&) = delete;

  // Runs `request`; `done` runs once, on `reply_context` (NULL: the global default context).
  void Start(PlannedRequest request, GMainContext* reply_context, Done done);
  // Accepts `certificate` from `host` although no trusted authority signed it, as WebKit is told
  // to for the program's own sites.
  void AllowCertificate(GTlsCertificate* certificate, std::string host);

 private:
  struct Job;
  struct Delivery;

  void Run();
  static gboolean Begin(gpointer job);
  void SendHop(Job* job);
  static void OnSent(GObject* session, GAsyncResult* result, gpointer job);
  bool FollowRedirect(Job* job);
  void ReadMore(Job* job);
  static void OnRead(GObject* stream, GAsyncResult* result, gpointer job);
  void Complete(Job* job);
  void Fail(Job* job, GError* error);
  void Fail(Job* job, cef_errorcode_t code, std::string text);
  void Finish(Job* job);
  static gboolean OnAcceptCertificate(GObject* message, GTlsCertificate* certificate,
                                      GTlsCertificateFlags errors, gpointer job);

  struct ContextUnref {
    void operator()(GMainContext* context) const { g_main_context_unref(context); }
  };
  struct LoopUnref {
    void operator()(GMainLoop* loop) const { g_main_loop_unref(loop); }
  };

  const RequestRunnerOptions options_;
  win32::ThreadChecker owner_;
  std::shared_ptr<std::atomic<bool>> alive_;
  std::unique_ptr<GMainContext, ContextUnref> context_;  // the worker's
  std::unique_ptr<GMainLoop, LoopUnref> loop_;
  glib::Ref<SoupSession> session_;  // made and used on the worker
  std::thread worker_;

  std::mutex mutex_;
  std::set<Job*> jobs_;  // owned; started and not finished
  std::vector<std::pair<std::string, glib::Ref<GTlsCertificate>>> allowed_;
};

}  // namespace cef_webkit
