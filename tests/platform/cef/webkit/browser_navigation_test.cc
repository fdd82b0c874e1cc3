/*
 * Sends one browser through a row of loads that succeed, answer with an error status or fail, and
 * checks what the client hears of each. A load that gets an answer from the server ends with its
 * HTTP status, even 404 or 410; one that gets none ends with a load error and no load end. Since
 * all loads share one browser and one log, each case is judged by how far the event counts have
 * grown since it began.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "tests/support/browser_fixture.h"
#include "tests/support/loopback_site.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;

constexpr char kPage[] = "<html><head><title>Page</title></head><body>Page</body></html>";

// A loopback port that nothing listens on.
int ClosedPort() {
  // The zeroed address carries port 0, which asks the system to choose a free port. getsockname
  // reads the choice back, and as listen is never called and the socket is closed, a connection to
  // that port is refused.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  // The port is stored in network byte order and has to be turned round before it can be printed
  // into an address.
  return ntohs(address.sin_port);
}

struct LoadCase {
  const char* what;
  std::string url;
  int load_ends;    // further load ends
  int status;       // of the last one
  int error;        // of the last load error; 0: none
};

TEST_F(BrowserSide, ReportsTheStatusOrTheErrorOfEachLoad) {
  LoopbackSite site({{"/page", 200, kPage}, {"/gone", 410, kPage}});
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/page";
  // The order counts: the last case shows that the same browser still loads a page after three
  // failures in a row. The path /missing is not among the site's pages, which gives the 404.
  const LoadCase cases[] = {
      {"a missing page", site.Url("/missing"), 1, 404, 0},
      {"another status", site.Url("/gone"), 1, 410, 0},
      {"nothing listens", closed, 0, 0, ERR_CONNECTION_REFUSED},
      {"a custom scheme nothing answers", "orvalt-test://site/page", 0, 0, ERR_UNKNOWN_URL_SCHEME},
      {"refused by on_before_browse", site.Url("/refused"), 0, 0, ERR_ABORTED},
      {"a page again", site.Url("/page"), 1, 200, 0},
  };
  TestClient client;
  LoadedBrowser navigated(client, site.Url("/page"));
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases have left events in the log, so only the growth counts: 2 load ends before and
    // 3 after means one further end.
    const std::size_t ends = client.log.Count("load_end");
    const std::size_t errors = client.log.Count("load_error");
    navigated.Load(c.url);
    EXPECT_EQ(client.log.Count("load_end") - ends, std::size_t(c.load_ends));
    // With no new load end, the last one would belong to an earlier case and its status would say
    // nothing about this one.
    if (c.load_ends > 0) {
      EXPECT_EQ(client.log.Last("load_end").value, c.status) << client.log.Describe();
    }
    if (c.error != 0) {
      // Ends the test when no error was added, since the last error read below would otherwise be
      // an old one.
      ASSERT_GT(client.log.Count("load_error"), errors) << client.log.Describe();
      EXPECT_EQ(client.log.Last("load_error").value, c.error);
      EXPECT_EQ(client.log.Last("load_error").text, Wide(c.url));
    } else {
      EXPECT_EQ(client.log.Count("load_error"), errors);
    }
  }
  for (const Event& e : client.log.Events()) EXPECT_TRUE(e.on_gui_thread) << e.name;
}

}  // namespace
}  // namespace webkit_test
