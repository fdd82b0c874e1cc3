/*
 * Sends PlannedRequests through a RequestRunner to a loopback server, then compares what the
 * server received and the RequestAnswer that comes back. The fixture holds the server, the
 * browser's cookies, the options and a main context for replies. Run starts a request and turns
 * that context until the answer callback has run. The runner is created on first use, so a test
 * that changes the options must reset it first.
 */
#include "platform/cef/webkit/request_runner.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace {

using cef_webkit::CookiePtr;
using cef_webkit::PlannedRequest;
using cef_webkit::RequestAnswer;
using cef_webkit::RequestRunner;

// TLS handshakes run on GLib's pool threads, which live on idle; the LeakSanitizer of this
// toolchain faults reading their thread-local storage at exit, so they are let go first.
int PoolThreads() {
  int count = 0;
  GDir* tasks = g_dir_open("/proc/self/task", 0, nullptr);
  // An unreadable folder counts as no threads, so EndPoolThreads does not wait for it.
  if (tasks == nullptr) return 0;
  while (const char* task = g_dir_read_name(tasks)) {
    g_autofree char* path = g_strdup_printf("/proc/self/task/%s/comm", task);
    g_autofree char* name = nullptr;
    // Every entry under /proc/self/task is one thread and its comm file holds the thread's name. A
    // thread may end between the listing and this read; the read then fails and the thread is not
    // counted.
    if (g_file_get_contents(path, &name, nullptr, nullptr) && g_str_has_prefix(name, "pool"))
      ++count;
  }
  g_dir_close(tasks);
  return count;
}

// Asks GLib to keep no idle pool threads, then polls until none is left or 5 seconds have passed.
// The request to stop is repeated because a thread that was still busy the first time may have
// become idle since.
void EndPoolThreads() {
  g_thread_pool_set_max_unused_threads(0);
  const gint64 deadline = g_get_monotonic_time() + 5 * G_TIME_SPAN_SECOND;
  while (PoolThreads() > 0 && g_get_monotonic_time() < deadline) {
    g_thread_pool_stop_unused_threads();
    g_usleep(50 * 1000);
  }
}

// The browser's cookies as a plain jar.
class JarCookies : public cef_webkit::CookieStore {
 public:
  JarCookies() : jar_(soup_cookie_jar_new()) {}
  ~JarCookies() override { g_object_unref(jar_); }

  std::string CookieHeaderFor(GUri* uri) override {
    // The jar is used under this mutex by every method that touches it, so the runner and the test
    // may call the store from different threads.
    std::scoped_lock lock(mutex_);
    // TRUE asks for the cookies as an HTTP request would send them, HttpOnly ones included. The
    // result is null when no cookie matches, which is returned as an empty string.
    g_autofree char* header = soup_cookie_jar_get_cookies(jar_, uri, TRUE);
    return header != nullptr ? header : "";
  }
  void Store(GUri*, std::vector<CookiePtr> cookies) override {
    std::scoped_lock lock(mutex_);
    // The jar takes ownership of each cookie it is given, so the smart pointer has to release it.
    for (CookiePtr& cookie : cookies) soup_cookie_jar_add_cookie(jar_, cookie.release());
  }
  void Add(const char* name, const char* value, const char* host) {
    std::scoped_lock lock(mutex_);
    // A maximum age of -1 makes a session cookie without an expiry date.
    soup_cookie_jar_add_cookie(jar_, soup_cookie_new(name, value, host, "/", -1));
  }
  // Takes no lock of its own: CookieHeaderFor locks the mutex, and locking a std::mutex twice on
  // one thread would deadlock.
  std::string For(const std::string& url) {
    g_autoptr(GUri) uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    return CookieHeaderFor(uri);
  }

 private:
  std::mutex mutex_;
  SoupCookieJar* jar_;
};

class RequestRunnerTest : public TempFolderTest {
 protected:
  RequestRunnerTest() { options_.cookies = &cookies_; }

  void SetUp() override {
    TempFolderTest::SetUp();
    reply_ = g_main_context_new();
  }
  void TearDown() override {
    // The runner was handed the reply context with each Start, so it is destroyed before the
    // context is let go.
    runner_.reset();
    g_main_context_unref(reply_);
    TempFolderTest::TearDown();
  }

  // Builds the runner on the first call with the options as they are then. After a reset the next
  // call builds a new one, which is how a test applies changed options.
  RequestRunner& Runner() {
    if (!runner_) runner_ = std::make_unique<RequestRunner>(options_);
    return *runner_;
  }

  // Runs `request` and waits (at most 20 s) for its answer on the reply context.
  RequestAnswer Run(PlannedRequest request) {
    std::optional<RequestAnswer> answer;
    Runner().Start(std::move(request), reply_, [&](RequestAnswer a) { answer = std::move(a); });
    Iterate([&] { return answer.has_value(); });
    EXPECT_TRUE(answer.has_value()) << "no answer";
    // Without an answer a default RequestAnswer is returned, so the test records the failure and
    // goes on to its own checks.
    return answer.value_or(RequestAnswer{});
  }

  template <typename Done>
  void Iterate(Done done, gint64 seconds = 20) {
    // G_TIME_SPAN_SECOND is in microseconds, the unit of the monotonic clock.
    const gint64 deadline = g_get_monotonic_time() + seconds * G_TIME_SPAN_SECOND;
    while (!done() && g_get_monotonic_time() < deadline) {
      // The iteration does not block, so the deadline is still checked when no event comes; the 1
      // ms sleep keeps the wait from using a whole core.
      if (!g_main_context_iteration(reply_, FALSE)) g_usleep(1000);
    }
  }

  static PlannedRequest Request(std::string method, std::string url, std::string body = {}) {
    PlannedRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    // Every method except GET gets one body part of plain bytes, even when the text is empty. An
    // empty POST therefore has a body of length 0, not a missing one.
    if (request.method != "GET") {
      request.has_body = true;
      request.body.push_back({false, std::move(body)});
    }
    return request;
  }

  LoopbackServer server_;
  JarCookies cookies_;
  cef_webkit::RequestRunnerOptions options_;
  GMainContext* reply_ = nullptr;
  std::unique_ptr<RequestRunner> runner_;
};

TEST_F(RequestRunnerTest, EveryMethodDeliversItsBodyHeadersAndCookiesExactlyAsBuilt) {
  cookies_.Add("session", "s1", "127.0.0.1");
  cookies_.Add("STATE", "Stored", "127.0.0.1");  // the request names its own STATE
  // A form body as the post window builds it; bytes that a page form would re-encode or drop.
  const std::string form = "fromdate=2020%2F03%2F01&productname=a%20b";
  // Nine bytes: five for "a%20b", then the zero, 0xFF, CR and LF. The length is given because the
  // zero would otherwise end the string after five.
  const std::string binary("a%20b\0\xFF\r\n", 9);
  struct Row {
    const char* method;
    std::string body;
  } rows[] = {{"GET", ""}, {"POST", form}, {"PUT", binary}, {"DELETE", "a%20b"}};
  // The jar also holds STATE=Stored, but the request's own Cookie header already names STATE, so
  // only the session cookie is expected to be added.
  std::string browser_cookies = "session=s1";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method);
    // The server keeps its list across the rows, so each row checks that exactly one request was
    // added.
    const std::size_t before = server_.Received().size();
    PlannedRequest request = Request(row.method, server_.Url("/echo?x=1%202"), row.body);
    request.headers = {
        {"Accept", "text/x-test"}, {"X-Test", "v 1"}, {"Cookie", "STATE=Locked;COLOR=Blue;"}};
    RequestAnswer answer = Run(std::move(request));
    ASSERT_EQ(answer.error, ERR_NONE) << answer.error_text;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.mime_type, "text/plain");
    EXPECT_EQ(answer.charset, "utf-8");
    EXPECT_EQ(answer.body, "answer");
    EXPECT_EQ(answer.url, server_.Url("/echo?x=1%202"));

    auto received = server_.Received();
    ASSERT_EQ(received.size(), before + 1);
    const ReceivedRequest& got = received.back();
    EXPECT_EQ(got.method, row.method);
    EXPECT_EQ(got.query, "x=1%202");
    EXPECT_EQ(got.body, row.body);
    EXPECT_EQ(got.Header("Accept"), "text/x-test");
    EXPECT_EQ(got.Header("X-Test"), "v 1");
    // The request's own cookies as written, then the browser's, the one the first answer set
    // included from then on.
    EXPECT_EQ(got.Header("Cookie"), "STATE=Locked;COLOR=Blue; " + browser_cookies);
    browser_cookies = "session=s1; served=yes";
    if (std::string(row.method) != "GET")
      EXPECT_EQ(got.Header("Content-Type"), "application/x-www-form-urlencoded");
    else
      EXPECT_EQ(got.Header("Content-Type"), "(none)");
  }
  // The cookie the answers set went to the browser's cookies.
  EXPECT_NE(cookies_.For(server_.Url("/")).find("served=yes"), std::string::npos);
}

TEST_F(RequestRunnerTest, BodiesJoinTheirPartsAndKeepAContentTypeGiven) {
  Write("part.bin", "&from=file");
  PlannedRequest request = Request("POST", server_.Url("/echo"), "a%20b");
  // `true` marks a part whose text is a path: the file's contents are sent in its place, between
  // "a%20b" and "&end".
  request.body.push_back({true, Path("part.bin")});
  request.body.push_back({false, std::string("&end", 4)});
  request.headers = {{"Content-Type", "text/plain; charset=x-test"}};
  ASSERT_EQ(Run(std::move(request)).status, 200);
  EXPECT_EQ(server_.Received().back().body, "a%20b&from=file&end");
  EXPECT_EQ(server_.Received().back().Header("Content-Type"), "text/plain; charset=x-test");

  // A length of its own would make the server read too much or too little.
  PlannedRequest lying = Request("PUT", server_.Url("/echo"), "k=v");
  lying.headers = {{"Content-Length", "99"}};
  ASSERT_EQ(Run(std::move(lying)).status, 200);
  EXPECT_EQ(server_.Received().back().body, "k=v");
  // The length sent is that of the real body, 3 bytes for "k=v", not the 99 the request claimed.
  EXPECT_EQ(server_.Received().back().Header("Content-Length"), "3");

  PlannedRequest empty = Request("POST", server_.Url("/echo"), "");
  ASSERT_EQ(Run(std::move(empty)).status, 200);
  EXPECT_EQ(server_.Received().back().body, "");
  // An empty body is still announced with a length of 0.
  EXPECT_EQ(server_.Received().back().Header("Content-Length"), "0");

  PlannedRequest missing = Request("POST", server_.Url("/echo"));
  // Replaces the bytes that Request put in, leaving a file that does not exist as the only part.
  missing.body = {{true, Path("missing.bin")}};
  RequestAnswer answer = Run(std::move(missing));
  EXPECT_EQ(answer.error, ERR_FILE_NOT_FOUND);
  // Three is the number of requests sent earlier in this test; the failed one adds none.
  EXPECT_EQ(server_.Received().size(), 3u) << "nothing is sent without its body";
}

TEST_F(RequestRunnerTest, RedirectsAreFollowedWithTheRulesOfEachStatus) {
  // In these rows 303 turns POST and DELETE into GET, and 302 does so for POST but leaves PUT
  // alone. 307 and 308 keep both method and body. Where the body is dropped its Content-Type goes
  // too, while other headers such as X-Test are carried along.
  struct Row {
    const char* method;
    const char* path;
    const char* final_method;
    bool body_kept;
  } rows[] = {
      {"POST", "/redirect/303", "GET", false}, {"POST", "/redirect/302", "GET", false},
      {"PUT", "/redirect/302", "PUT", true},   {"PUT", "/redirect/307", "PUT", true},
      {"POST", "/redirect/308", "POST", true}, {"DELETE", "/redirect/303", "GET", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.method << " " << row.path);
    PlannedRequest request = Request(row.method, server_.Url(row.path), "k=v");
    request.headers = {{"X-Test", "kept"}};
    RequestAnswer answer = Run(std::move(request));
    ASSERT_EQ(answer.status, 200) << answer.error_text;
    EXPECT_EQ(answer.url, server_.Url("/echo"));
    const ReceivedRequest got = server_.Received().back();
    EXPECT_EQ(got.path, "/echo");
    EXPECT_EQ(got.method, row.final_method);
    EXPECT_EQ(got.body, row.body_kept ? "k=v" : "");
    EXPECT_EQ(got.Header("X-Test"), "kept");
    EXPECT_EQ(got.Header("Content-Type"),
              row.body_kept ? "application/x-www-form-urlencoded" : "(none)");
  }

  PlannedRequest stop = Request("GET", server_.Url("/redirect/303"));
  // With this flag the redirect itself is the answer: status 303 and the address first asked for.
  stop.flags = UR_FLAG_STOP_ON_REDIRECT;
  RequestAnswer stopped = Run(std::move(stop));
  EXPECT_EQ(stopped.status, 303);
  EXPECT_EQ(stopped.url, server_.Url("/redirect/303"));

  const std::size_t before = server_.Received().size();
  EXPECT_EQ(Run(Request("GET", server_.Url("/loop"))).error, ERR_TOO_MANY_REDIRECTS);
  // 21 is the first request plus 20 followed redirects; the one after that ends in the error.
  EXPECT_EQ(server_.Received().size(), before + 21);
}

TEST_F(RequestRunnerTest, ACrossOriginRedirectDoesNotCarryTheRequestsOwnCredentials) {
  PlannedRequest request = Request("GET", server_.Url("/away"));
  request.headers = {{"Cookie", "own=1"}, {"Authorization", "Basic R1g6cGxvcnVt"}, {"X-Test", "t"}};
  RequestAnswer answer = Run(std::move(request));
  ASSERT_EQ(answer.status, 200) << answer.error_text;
  // The redirect leads to the same server under the name "localhost" instead of 127.0.0.1. The
  // different host alone makes it another origin.
  EXPECT_EQ(answer.url, server_.Url("/echo", "localhost"));
  auto received = server_.Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].Header("Authorization"), "Basic R1g6cGxvcnVt");
  // Cookie and Authorization stay behind at the first origin, while the ordinary X-Test header
  // goes along.
  EXPECT_EQ(received[1].Header("Authorization"), "(none)");
  EXPECT_EQ(received[1].Header("Cookie"), "(none)");
  EXPECT_EQ(received[1].Header("X-Test"), "t");
}

TEST_F(RequestRunnerTest, BadRequestsFailWithTheirErrorAndSendNothingUnsafe) {
  // The first four requests fail for a scheme that is not supported, an address that does not
  // parse, a space in the method, and a cache-only request with nothing to answer it. None of them
  // may reach the server, as the empty list shows.
  RequestAnswer answer = Run(Request("GET", "ftp://127.0.0.1/file"));
  EXPECT_EQ(answer.error, ERR_UNKNOWN_URL_SCHEME);
  EXPECT_EQ(Run(Request("GET", "not an address")).error, ERR_INVALID_URL);
  EXPECT_EQ(Run(Request("GE T", server_.Url("/echo"))).error, ERR_INVALID_ARGUMENT);
  PlannedRequest cached = Request("GET", server_.Url("/echo"));
  cached.flags = UR_FLAG_ONLY_FROM_CACHE;
  EXPECT_EQ(Run(std::move(cached)).error, ERR_CACHE_MISS);
  EXPECT_TRUE(server_.Received().empty());

  // A header value with a line break would smuggle a header of its own into the request.
  PlannedRequest injected = Request("GET", server_.Url("/echo"));
  // A header that cannot be sent is left out by itself: the request still goes and X-Good still
  // arrives.
  injected.headers = {{"X-Test", "x\r\nInjected: 1"}, {"Bad Name", "v"}, {"X-Good", "g"}};
  ASSERT_EQ(Run(std::move(injected)).status, 200);
  const ReceivedRequest got = server_.Received().back();
  EXPECT_EQ(got.Header("Injected"), "(none)");
  EXPECT_EQ(got.Header("X-Test"), "(none)");
  EXPECT_EQ(got.Header("X-Good"), "g");

  options_.max_body_bytes = 1000;
  // The runner in use was built with the old limit, so it is dropped and the next Run builds one
  // that ends bodies over 1000 bytes with ERR_FAILED.
  runner_.reset();
  EXPECT_EQ(Run(Request("GET", server_.Url("/big"))).error, ERR_FAILED);

  int closed_port = 0;
  {
    // This server is started and destroyed at once to obtain a port on which nothing listens any
    // more, so that connecting to it is refused.
    LoopbackServer gone;
    closed_port = gone.port();
  }
  RequestAnswer refused =
      Run(Request("GET", "http://127.0.0.1:" + std::to_string(closed_port) + "/echo"));
  EXPECT_EQ(refused.error, ERR_CONNECTION_REFUSED) << refused.error_text;
}

TEST_F(RequestRunnerTest, ARunnerDestroyedWhileARequestRunsEndsWithoutAnswering) {
  bool answered = false;
  Runner().Start(Request("GET", server_.Url("/slow")), reply_,
                 [&](RequestAnswer) { answered = true; });
  // Waits until the server has the request, so that the runner is destroyed in the middle of it
  // and not before it was sent.
  Iterate([&] { return !server_.Received().empty(); });
  ASSERT_EQ(server_.Received().size(), 1u);
  runner_.reset();  // cancels; must not wait for the server
  // Gives an answer that was already queued on the reply context the chance to be delivered, which
  // would set `answered`.
  for (int i = 0; i < 50; ++i) g_main_context_iteration(reply_, FALSE);
  EXPECT_FALSE(answered);
}

TEST_F(RequestRunnerTest, HttpsNeedsTheCertificateToBeAllowedForItsHost) {
  LoopbackServer secure(TEST_CERTIFICATE, TEST_KEY);
  RequestAnswer refused = Run(Request("GET", secure.Url("/echo")));
  EXPECT_EQ(refused.error, ERR_CERT_AUTHORITY_INVALID) << refused.error_text;

  g_autoptr(GTlsCertificate) certificate =
      g_tls_certificate_new_from_file(TEST_CERTIFICATE, nullptr);
  ASSERT_NE(certificate, nullptr);
  Runner().AllowCertificate(certificate, "localhost");  // another host: still refused
  EXPECT_EQ(Run(Request("GET", secure.Url("/echo"))).error, ERR_CERT_AUTHORITY_INVALID);
  Runner().AllowCertificate(certificate, "127.0.0.1");
  RequestAnswer answer = Run(Request("GET", secure.Url("/echo")));
  ASSERT_EQ(answer.error, ERR_NONE) << answer.error_text;
  EXPECT_EQ(answer.body, "answer");
  EndPoolThreads();
}

}  // namespace
