/*
 * Closes real browser windows in several ways and checks which callbacks the client sees. A close
 * request first puts the page's beforeunload question into a message box, which BoxAnswers answers
 * from a timer on the GUI thread while the test waits. A stay is reported as close_cancelled and a
 * leave as do_close; before_close comes when the browser itself goes away. The browser is gone
 * before a test calls ExpectAllReleased.
 */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/gui/message_box_drawer.h"
#include "platform/runtime/message_box.h"
#include "tests/support/browser_fixture.h"
#include "tests/support/page_input.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;
using testing_support::WindowThread;

constexpr char kPage[] = "<html><head><title>Plain</title></head><body>Plain</body></html>";
constexpr char kAsksBeforeLeaving[] =
    "<html><head><title>Asks</title><script>"
    "addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = 'stay?'; });"
    "</script></head><body>Asks before leaving</body></html>";

// Whether the browser side still waits for the page's answer (its own state, not the API's).
bool ClosePending(cef_browser_t* browser) {
  return cef_webkit::BrowserObject::Of(browser)->state().Read(
      &cef_webkit::BrowserFacts::close_pending);
}

// Presses the given buttons, one for each message box shown, from a timer on the GUI thread.
class BoxAnswers {
 public:
  explicit BoxAnswers(std::vector<unsigned> buttons) : buttons_(std::move(buttons)) {
    // The drawer is in place before the timer starts, and the tests create this object before the
    // browser, so it is there for the first question.
    gui::InstallMessageBoxDrawer();
    gui::CallOnGuiThread([&] { timer_ = g_timeout_add(20, &Visit, this); });
  }
  // The timer holds a bare `this`, so it has to be removed on its own thread before the members
  // go. This relies on CallOnGuiThread returning only after the call has run.
  ~BoxAnswers() {
    gui::CallOnGuiThread([&] { g_source_remove(timer_); });
    runtime::SetMessageBoxDrawer(nullptr);
  }
  int pressed() const { return pressed_; }
  int shown() const { return shown_; }
  // One more answer, for the next box.
  void Add(unsigned button) {
    // Appended on the GUI thread because Visit reads the vector there without a lock.
    gui::CallOnGuiThread([&] { buttons_.push_back(button); });
  }

 private:
  // GUI thread.
  static gboolean Visit(gpointer data) {
    // One tick handles at most one box: it looks for a visible message dialog among the top-level
    // windows, presses the button at index `pressed_` and stops looking. Both ways out after a
    // find break the loop, so `shown_` is 0 or 1.
    auto* self = static_cast<BoxAnswers*>(data);
    GList* windows = gtk_window_list_toplevels();
    int shown = 0;
    for (GList* w = windows; w != nullptr; w = w->next) {
      if (!GTK_IS_MESSAGE_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
      ++shown;
      // When the answers are used up the box stays on screen but is still counted. That lets a
      // test start with no buttons, wait for shown() to become 1, and answer later through Add.
      if (self->pressed_ >= static_cast<int>(self->buttons_.size())) break;
      // Hidden first, so the next tick does not answer it again (the answer may destroy it).
      gtk_widget_hide(GTK_WIDGET(w->data));
      gtk_dialog_response(GTK_DIALOG(w->data), static_cast<gint>(self->buttons_[self->pressed_]));
      // Counted after the response was sent, so a test that sees the new number knows the answer
      // has been given.
      self->pressed_++;
      break;
    }
    self->shown_ = shown;
    // Frees only the list; the windows in it belong to GTK.
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
  }

  std::vector<unsigned> buttons_;  // GUI thread
  // Both counters are written by the timer and polled from the test's thread, hence atomic.
  std::atomic<int> shown_{0};
  std::atomic<int> pressed_{0};
  guint timer_ = 0;
};

TEST_F(BrowserSide, CloseAsksThePageFirstAndAStayIsTakenBack) {
  LoopbackSite site({{"/asks", 200, kAsksBeforeLeaving}});
  TestClient client;
  client.do_close_answer = 1;  // the program closes the window itself
  // No is the stay for the first try and Yes the leave for the second.
  BoxAnswers answers({runtime::kButtonNo, runtime::kButtonYes});
  {
    LoadedBrowser loaded(client, site.Url("/asks"));
    cef_browser_t* browser = loaded.browser();
    // Browsers put a beforeunload question only for a page the user has interacted with, so
    // without a click there might be no box to answer.
    ClickPage(browser);
    WithHost(browser, [&](cef_browser_host_t* host) {
      EXPECT_EQ(host->try_close_browser(host), 0) << "the page is asked first";
      ASSERT_TRUE(testing_support::WaitUntil([&] { return answers.pressed() == 1; }))
          << client.log.Describe();
    });
    // The stay was taken back and reported; the user touches the page again before the next try.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !ClosePending(browser); }));
    ASSERT_TRUE(client.log.WaitFor("close_cancelled")) << client.log.Describe();
    ClickPage(browser);
    WithHost(browser, [&](cef_browser_host_t* host) {
      EXPECT_EQ(host->try_close_browser(host), 0) << "a try starts over and asks the page again";
      ASSERT_TRUE(testing_support::WaitUntil([&] { return answers.pressed() == 2; }))
          << client.log.Describe();
      ASSERT_TRUE(client.log.WaitFor("do_close")) << client.log.Describe();
      EXPECT_EQ(client.log.Count("do_close"), 1u)
          << "only the leave reached do_close (WebKit's own close after it is its echo)";
      EXPECT_EQ(client.log.Count("close_cancelled"), 1u);
      EXPECT_EQ(host->is_ready_to_be_closed(host), 1);
      // This third try asks nothing and answers 1, because do_close has already been called and
      // the browser is ready.
      EXPECT_EQ(host->try_close_browser(host), 1) << "the window may close now";
    });
    EXPECT_EQ(client.log.Count("before_close"), 0u) << "do_close answered 1: the window decides";
  }
  // Leaving the block took the window away, and only that brought before_close.
  EXPECT_EQ(client.log.Count("before_close"), 1u);
  client.ExpectAllReleased();
}

// Without its page process nothing can answer for the page any more: the close goes on.
TEST_F(BrowserSide, CloseGoesOnWhenThePageProcessEndsBeforeItAnswered) {
  LoopbackSite site({{"/asks", 200, kAsksBeforeLeaving}});
  TestClient client;
  client.do_close_answer = 1;
  // No answers yet, so the question stays open while the page process is ended.
  BoxAnswers answers({});
  {
    LoadedBrowser loaded(client, site.Url("/asks"));
    ClickPage(loaded.browser());
    WithHost(loaded.browser(), [&](cef_browser_host_t* host) {
      EXPECT_EQ(host->try_close_browser(host), 0);
      // The box has to be up first, or the process could end before the page was asked and the
      // test would cover another case.
      ASSERT_TRUE(testing_support::WaitUntil([&] { return answers.shown() == 1; }));
      EndPageProcess(loaded.browser());
      ASSERT_TRUE(client.log.WaitFor("do_close")) << client.log.Describe();
      EXPECT_EQ(host->is_ready_to_be_closed(host), 1);
    });
    answers.Add(runtime::kButtonNo);  // the question still up no longer matters
    ASSERT_TRUE(testing_support::WaitUntil([&] { return answers.pressed() == 1; }));
  }
  // The late No neither takes the close back nor leads to a second do_close.
  EXPECT_EQ(client.log.Count("do_close"), 1u);
  client.ExpectAllReleased();
}

TEST_F(BrowserSide, DestroyedParentClosesItsBrowserOnce) {
  LoopbackSite site({{"/plain", 200, kPage}});
  TestClient client;
  { LoadedBrowser loaded(client, site.Url("/plain")); }
  // The block ends by destroying the window without a close request, so before_close comes without
  // do_close.
  EXPECT_EQ(client.log.Count("before_close"), 1u);
  EXPECT_EQ(client.log.Count("do_close"), 0u) << "nobody asked to close";
  for (const Event& e : client.log.Events()) EXPECT_TRUE(e.on_gui_thread) << e.name;
  client.ExpectAllReleased();
}

TEST_F(BrowserSide, PageThatClosesItselfAsksDoClose) {
  LoopbackSite site({{"/plain", 200, kPage}});
  TestClient client;
  client.do_close_answer = 1;
  {
    LoadedBrowser loaded(client, site.Url("/plain"));
    loaded.RunScript(u"window.close()");
    ASSERT_TRUE(client.log.WaitFor("do_close"));
    EXPECT_EQ(loaded.browser()->is_valid(loaded.browser()), 1)
        << "do_close answered 1: the browser stays";
  }
  client.ExpectAllReleased();
}

TEST_F(BrowserSide, HundredBrowsersOpenLoadAndClose) {
  LoopbackSite site({{"/plain", 200, kPage}});
  // One window thread serves all hundred rounds, while client and browser are new in each, so a
  // reference left behind fails in the round that left it.
  WindowThread owner;
  for (int cycle = 0; cycle < 100; ++cycle) {
    SCOPED_TRACE(cycle);
    TestClient client;
    RegionBrowser region(owner, client, site.Url("/plain"));
    ASSERT_TRUE(client.log.WaitUntil(&AnyLoadIsOver));
    region.DestroyTop();
    // The references are checked only after before_close, since the browser may still use the
    // client until then.
    ASSERT_TRUE(client.log.WaitFor("before_close"));
    client.ExpectAllReleased();
  }
}

}  // namespace
}  // namespace webkit_test
