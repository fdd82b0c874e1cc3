/*
 * Checks the hook that lets the browser side change or cancel a page's requests before they go
 * out. Each test starts a small HTTP server, passes Start a callback that answers the queries,
 * loads a page from the server and then looks at what the server saw. The callback runs on another
 * thread than the test, so what the two share is guarded by a mutex or is atomic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "tests/support/header_server.h"
#include "tests/support/page_side_fixture.h"

namespace {

namespace messages = cef_page_messages;

bool EndsWith(const std::string& text, const std::string& end) {
  // The length is compared first: for a text shorter than the end, the subtraction would wrap
  // round to a huge position and compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class RequestHook : public page_test::PageSideTest {
 protected:
  // Returns the first request for the path, or null. The pointer leads into the caller's vector,
  // so that vector must outlive it.
  const page_test::HeaderServer::Seen* Find(const std::vector<page_test::HeaderServer::Seen>& seen,
                                            const std::string& path) {
    auto found = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.path == path; });
    return found != seen.end() ? &*found : nullptr;
  }
};

TEST_F(RequestHook, TheBrowserSideChangesHeadersAndCancelsRequests) {
  page_test::HeaderServer server(
      "<html><body><img src=\"/kept.png\"><img src=\"/blocked.png\"></body></html>");
  messages::ModuleSettings settings = Defaults();
  settings.request_hook = true;
  std::mutex mutex;
  std::vector<messages::RequestQuery> queries;  // GUI thread writes, the test reads after
  Start(settings, [&](const messages::RequestQuery& query) {
    {
      // Held just for the push, so the lock is free again before the answer is built.
      std::scoped_lock lock(mutex);
      queries.push_back(query);
    }
    messages::RequestAnswer answer;
    answer.cancel = EndsWith(query.url, "/blocked.png");
    answer.set_headers = {{"X-Orvalt", "hooked"}};
    answer.remove_headers = {"X-Not-There"};
    return answer;
  });
  ASSERT_EQ(view().Load(server.address() + "/"), "");
  // An image whose request failed counts as complete too, so this waits for both. Without it,
  // /blocked.png could be missing at the server merely because it was not asked for yet.
  ASSERT_TRUE(view().WaitFor("Array.from(document.images).every(i => i.complete)"));
  std::vector<page_test::HeaderServer::Seen> seen = server.seen();
  const auto* root = Find(seen, "/");
  ASSERT_NE(root, nullptr);
  // Looks before calling at(), which would throw on a missing header; this way the check fails
  // with an empty text.
  EXPECT_EQ(root->headers.count("X-Orvalt") ? root->headers.at("X-Orvalt") : "", "hooked");
  EXPECT_NE(Find(seen, "/kept.png"), nullptr);
  EXPECT_EQ(Find(seen, "/blocked.png"), nullptr);
  // The hook may still be called at this point, so reading the list needs the lock as well.
  std::scoped_lock lock(mutex);
  ASSERT_FALSE(queries.empty());
  EXPECT_EQ(queries.front().method, "GET");
  EXPECT_EQ(queries.front().url, server.address() + "/");
  EXPECT_NE(queries.front().page_id, 0u);
}

// An answer later than the timeout lets the request go on unchanged, and does not stand in
// for the answer to the next request.
TEST_F(RequestHook, ALateAnswerLetsTheRequestGoOnUnchanged) {
  // The second image is asked for once the late answer to the first has arrived.
  page_test::HeaderServer server(
      "<html><body><img src=\"/slow.png\"><script>setTimeout(function () {"
      "var i = new Image(); i.src = '/next.png'; document.body.appendChild(i); }, 1200);"
      "</script></body></html>");
  messages::ModuleSettings settings = Defaults();
  settings.request_hook = true;
  settings.request_hook_timeout_ms = 200;
  Start(settings, [&](const messages::RequestQuery& query) {
    messages::RequestAnswer answer;
    if (EndsWith(query.url, "/slow.png")) {
      // The hook gives up on the answer after 200 ms, and this one comes after 600. The page asks
      // for /next.png 1200 ms after its script ran, so the late answer has arrived by then and
      // could be mistaken for the new one.
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      answer.set_headers = {{"X-Orvalt", "too-late"}};
    } else {
      answer.set_headers = {{"X-Orvalt", "in-time"}};
    }
    return answer;
  });
  ASSERT_EQ(view().Load(server.address() + "/"), "");
  // The second image is added by a timer and may come after the load has ended, so the server's
  // list is polled for both paths.
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<page_test::HeaderServer::Seen> seen = server.seen();
    return Find(seen, "/slow.png") != nullptr && Find(seen, "/next.png") != nullptr;
  }));
  std::vector<page_test::HeaderServer::Seen> seen = server.seen();
  // The wait above already found both paths, so the results of Find are used without a null check.
  EXPECT_EQ(Find(seen, "/slow.png")->headers.count("X-Orvalt"), 0u);
  const auto& next = Find(seen, "/next.png")->headers;
  EXPECT_EQ(next.count("X-Orvalt") ? next.at("X-Orvalt") : "", "in-time");
}

TEST_F(RequestHook, WithoutTheSettingRequestsAreNotAsked) {
  page_test::HeaderServer server("<html><body>plain</body></html>");
  std::atomic<int> asked{0};
  // The callback is given, but the defaults leave the hook off. The count must stay 0 although the
  // page is fetched from the server.
  Start(Defaults(), [&](const messages::RequestQuery&) {
    ++asked;
    return messages::RequestAnswer{};
  });
  ASSERT_EQ(view().Load(server.address() + "/"), "");
  EXPECT_EQ(asked.load(), 0);
}

}  // namespace
