/*
 * Loads pages from a loopback server and compares what the request handlers saw or changed with
 * what the server received. Handlers run through NetworkHandlers, events collect in the client's
 * log, and the small lookup functions search either side by path. One test covers letting through,
 * delaying, changing, cancelling and redirecting subresources; the other covers the body of a
 * posted form.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/browser_fixture.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_server.h"
#include "tests/support/network_handlers.h"

namespace webkit_test {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The length test has to come first: the subtraction is unsigned and would wrap for a text
  // shorter than `end`.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool ServerGot(const LoopbackServer& server, const std::string& path) {
  for (const ReceivedRequest& r : server.Received()) {
    if (r.path == path) return true;
  }
  return false;
}

// The first request for the path wins; a default-constructed one stands for none.
ReceivedRequest Got(const LoopbackServer& server, const std::string& path) {
  for (const ReceivedRequest& r : server.Received()) {
    if (r.path == path) return r;
  }
  return {};
}

// The status the handler heard at the end of the load of an address ending with `path`; 0 when
// it heard none.
int CompletedWith(const TestClient& client, const std::string& path) {
  for (const Event& e : client.log.Named("resource_complete")) {
    if (EndsWith(std::string(e.text.begin(), e.text.end()), path)) return e.value;
  }
  return 0;
}

void SetHeader(cef_request_t* request, const std::u16string& name, const std::u16string& value) {
  cef_string_t n = Text(name), v = Text(value);
  // The final 1 asks for an existing header of that name to be replaced.
  request->set_header_by_name(request, &n, &v, 1);
}

TEST_F(BrowserSide, EverySubresourceIsSeenBeforeItLoadsAndItsStatusAfter) {
  LoopbackServer server;
  TestClient client;
  NetworkHandlers network(client);
  std::vector<std::thread> later;
  network.before_load = [&](cef_request_t* request, cef_callback_t* callback) {
    const std::string url = Utf8Of(request->get_url(request));
    if (EndsWith(url, "/sub/blocked.png")) return RV_CANCEL;
    if (EndsWith(url, "/sub/script.js")) {
      SetHeader(request, u"X-Changed", u"by the handler");
      // A header that would split the request is left out; the page would refuse the whole
      // answer, and the request would go on unchanged.
      SetHeader(request, u"X-Split", u"a\r\nCookie: stolen=1");
    }
    if (EndsWith(url, "/sub/image.png")) SetHeader(request, u"Cookie", u"STATE=Locked;");
    if (EndsWith(url, "/sub/style.css")) {
      // The handler returns before the answer is given, so the thread holds its own reference
      // until it has called cont.
      cef_test::AddRef(callback);
      later.emplace_back([callback] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        callback->cont(callback);
        cef_test::Release(callback);
      });
      return RV_CONTINUE_ASYNC;
    }
    return RV_CONTINUE;
  };
  {
    // The browser lives in this scope so that it is gone before the handler's reference count is
    // checked at the end.
    LoadedBrowser loaded(client, server.Url("/page"));
    const char* loads[] = {"/page", "/sub/style.css", "/sub/script.js", "/sub/image.png",
                           "/status/404", "/redirect/302"};
    // Six loads must have reported completion before their results are compared.
    EXPECT_TRUE(client.log.WaitUntil([&](const std::vector<Event>& events) {
      std::size_t done = 0;
      for (const Event& e : events) done += e.name == "resource_complete" ? 1 : 0;
      return done >= std::size(loads);
    })) << client.log.Describe();
    for (const char* path : loads) {
      SCOPED_TRACE(path);
      EXPECT_EQ(network.LastSeen(path).method, "GET") << "seen before it loaded";
      EXPECT_TRUE(ServerGot(server, path));
      // The redirected load is logged under the address it started from, with the 200 of the page
      // it ended on; the 302 shows up in the redirect event.
      EXPECT_EQ(CompletedWith(client, path), std::string(path) == "/status/404" ? 404 : 200);
    }
    EXPECT_EQ(client.log.Last("resource_redirect").value, 302);
    EXPECT_EQ(client.log.Last("resource_redirect").text, Wide(server.Url("/echo")));
    EXPECT_FALSE(network.LastSeen("/sub/blocked.png").url.empty());
    EXPECT_FALSE(ServerGot(server, "/sub/blocked.png")) << "a cancelled request does not load";
    EXPECT_EQ(Got(server, "/sub/script.js").Header("X-Changed"), "by the handler");
    // Header answers "(none)" for a header the request did not carry.
    EXPECT_EQ(Got(server, "/sub/script.js").Header("X-Split"), "(none)");
    EXPECT_NE(Got(server, "/sub/image.png").Header("Cookie").find("STATE=Locked"),
              std::string::npos)
        << "a cookie the handler sets goes through the cookie manager";
    EXPECT_NE(network.LastSeen("/page").Header("Accept"), "(none)") << "the page's own headers";
  }
  // A std::thread destroyed while still joinable ends the process.
  for (std::thread& t : later) t.join();
  // One reference is the test's own. The browser may let go of its references a little later,
  // hence the wait.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return network.resources.refs == 1; }));
}

TEST_F(BrowserSide, APostedFormCarriesItsBodyToTheHandler) {
  LoopbackServer server;
  TestClient client;
  NetworkHandlers network(client);
  LoadedBrowser loaded(client, server.Url("/form"));
  loaded.Settle([&](cef_browser_t*) { loaded.RunScript(u"document.getElementById('f').submit()"); });
  const SeenRequest posted = network.LastSeen("/echo");
  EXPECT_EQ(posted.method, "POST");
  // Form encoding turns each slash of 2020/03/01 into %2F and the space in "a b" into a plus sign.
  EXPECT_EQ(posted.body, "fromdate=2020%2F03%2F01&productname=a+b");
  EXPECT_EQ(Got(server, "/echo").body, posted.body) << "what the page sent";
}

}  // namespace
}  // namespace webkit_test
