/*
 * Starts the browser side, puts browsers into regions of windows owned by other threads, and
 * follows them from creation to the release of their last reference. The client logs each callback
 * as an event, and the tests wait for an event by name before they read its value or text. Windows
 * and regions live in an inner scope while the clients live outside it, so the final check that
 * everything was released runs after the browsers are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"
#include "tests/support/browser_fixture.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;
using testing_support::WindowThread;

constexpr char kFirstPage[] =
    "<html><head><title>First page</title></head><body><p>Hello region</p></body></html>";

// Two calls to start must lead to a single start: both callers get a yes, but the command line and
// the context callback are each seen once. The callback can come after the calls have returned, so
// it is waited for before it is counted.
TEST_F(BrowserSide, StartsOnceWhenTwoThreadsStartItAtOnce) {
  EXPECT_EQ(initialize_answers_, 2) << "both callers hear that the browser side runs";
  EXPECT_EQ(test_app_->command_lines.load(), 1);
  EXPECT_TRUE(testing_support::WaitUntil([] { return test_app_->contexts_initialized > 0; }));
  EXPECT_EQ(test_app_->contexts_initialized.load(), 1);
  EXPECT_TRUE(test_app_->initialized_on_gui_thread.load());
}

TEST_F(BrowserSide, LoadsAPageInARegionAndReportsEachStepOnTheGuiThread) {
  LoopbackSite site({{"/first", 200, kFirstPage}});
  const std::string url = site.Url("/first");
  TestClient client;
  client.do_close_answer = 0;
  {
    // The scope closes the region and then its window thread, in reverse order of their making,
    // before the references are counted.
    WindowThread owner;
    RegionBrowser region(owner, client, url);
    ASSERT_EQ(region.created(), 1);
    ASSERT_TRUE(client.log.WaitFor("load_end"));
    // Two reports are needed, 1 when loading begins and 0 when it ends; the checks of the first
    // and the last one below rely on both being logged.
    ASSERT_TRUE(client.log.WaitFor("loading_state", 2));
    ASSERT_TRUE(client.log.WaitFor("title"));

    std::vector<Event> events = client.log.Events();
    ASSERT_FALSE(events.empty());
    // No other callback may come before the one that tells the client of its browser.
    EXPECT_EQ(events.front().name, "after_created");
    for (const Event& e : events) EXPECT_TRUE(e.on_gui_thread) << e.name;
    EXPECT_EQ(client.log.First("load_end").value, 200);
    EXPECT_EQ(client.log.Last("address").text, Wide(url));
    EXPECT_EQ(client.log.Last("title").text, u"First page");
    EXPECT_EQ(client.log.First("loading_state").value, 1);
    EXPECT_EQ(client.log.Last("loading_state").value, 0);
    EXPECT_EQ(client.log.First("before_browse").text, Wide(url));

    // This reference is held beyond the close, so that the browser can still be asked whether it
    // is valid once it has gone.
    cef_browser_t* browser = client.NewBrowserReference();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->is_loading(browser), 0);
    EXPECT_EQ(browser->has_document(browser), 1);
    EXPECT_EQ(browser->is_popup(browser), 0);
    cef_frame_t* frame = browser->get_main_frame(browser);
    EXPECT_EQ(cef_test::Take(frame->get_url(frame)), Wide(url));
    EXPECT_EQ(frame->is_main(frame), 1);
    cef_test::Release(frame);
    WithHost(browser, [&](cef_browser_host_t* host) {
      HWND window = reinterpret_cast<HWND>(host->get_window_handle(host));
      EXPECT_EQ(GetParent(window), region.top());
      RECT placed{};
      GetWindowRect(window, &placed);
      EXPECT_EQ(placed.left, RegionBrowser::kRegion.left);
      EXPECT_EQ(placed.top, RegionBrowser::kRegion.top);
      EXPECT_EQ(placed.right, RegionBrowser::kRegion.right);
      EXPECT_EQ(placed.bottom, RegionBrowser::kRegion.bottom);
      // do_close answers 0: the window the browser is in closes, and the browser with it.
      host->close_browser(host, 0);
    });
    // Closing goes on after close_browser returns, so the outcome has to be waited for. do_close
    // must have been asked once and not again while the window went down.
    ASSERT_TRUE(client.log.WaitFor("before_close"));
    EXPECT_EQ(client.log.Count("do_close"), 1u);
    EXPECT_EQ(client.log.First("before_close").value, 0) << "no longer valid";
    EXPECT_TRUE(testing_support::WaitUntil([&] { return !IsWindow(region.top()); }));
    EXPECT_EQ(browser->is_valid(browser), 0);
    cef_test::Release(browser);
  }
  client.ExpectAllReleased();
}

TEST_F(BrowserSide, TwoWindowThreadsCreateBrowsersAtOnce) {
  LoopbackSite site({{"/first", 200, kFirstPage}});
  // Each browser gets a client and a window thread of its own, so their events can be told apart.
  TestClient clients[2];
  {
    WindowThread owners[2];
    std::unique_ptr<RegionBrowser> regions[2];
    std::thread creators[2];
    for (int i = 0; i < 2; ++i) {
      // i is captured by value because the loop changes it while the threads run. Each thread
      // writes only its own slot of regions, so no lock is needed.
      creators[i] = std::thread([&, i] {
        regions[i] = std::make_unique<RegionBrowser>(owners[i], clients[i], site.Url("/first"));
      });
    }
    // Joining makes the regions written by the threads visible here, and a thread that is still
    // joinable must not be destroyed.
    for (std::thread& t : creators) t.join();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(regions[i]->created(), 1);
      ASSERT_TRUE(clients[i].log.WaitFor("load_end"));
      EXPECT_EQ(clients[i].log.First("load_end").value, 200);
    }
    EXPECT_NE(clients[0].log.First("after_created").value, clients[1].log.First("after_created").value)
        << "each browser has an identifier of its own";
    // Both windows are taken down before either close is waited for, so the two browsers close
    // side by side.
    for (auto& region : regions) region->DestroyTop();
    for (TestClient& client : clients) EXPECT_TRUE(client.log.WaitFor("before_close"));
  }
  for (TestClient& client : clients) client.ExpectAllReleased();
}

}  // namespace
}  // namespace webkit_test
