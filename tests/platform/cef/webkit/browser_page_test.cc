/*
 * Exercises what a program does with a loaded page: reading its source and text, running scripts,
 * moving through history, opening popups, focusing it and recovering when its process ends.
 * Requests go out through the C tables, and their results come back later as logged events,
 * visitor calls or changed state, so nearly every step is followed by a wait. Objects handed to
 * the browser side are counted by reference, and a count back at 1 shows that it has let go of
 * them. The last tests cover posted tasks and the version numbers, which need no page.
 */
#include <gtest/gtest.h>

#include <webkit2/webkit2.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/cef/strings.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "tests/support/browser_fixture.h"
#include "tests/support/page_input.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"
#include "tests/support/text_visitor.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;

// The bytes c3 a4 are the UTF-8 form of U+00E4, so the source and text checks also show that
// characters beyond ASCII survive the conversion to UTF-16.
constexpr char kSource[] =
    "<html><head><title>Words</title></head><body><p>First words</p><p>\xc3\xa4 more</p></body></html>";

// The last title told is `title`.
auto TitleIs(std::u16string title) {
  // Searches from the newest event back and lets the first title it meets decide. A title that
  // matched earlier but has since been replaced does not count. The title is captured by value
  // because the predicate outlives this call.
  return [title](const std::vector<Event>& events) {
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
      if (e->name == "title") return e->text == title;
    }
    return false;
  };
}

TEST_F(BrowserSide, VisitorsHearTheWholeSourceAndTextOnce) {
  LoopbackSite site({{"/words", 200, kSource}});
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/words"));
  cef_frame_t* frame = loaded.browser()->get_main_frame(loaded.browser());
  TextVisitor source, text;
  frame->get_source(frame, source.Give());
  frame->get_text(frame, text.Give());
  // The frame is let go while both answers may still be on their way; the visitors must be served
  // all the same.
  cef_test::Release(frame);
  // The release comes after the visit, so once both counts are back at 1 the texts are complete
  // and no second visit can follow.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return source.fake.refs == 1 && text.fake.refs == 1; }))
      << "the browser side releases each visitor";
  EXPECT_EQ(source.visits.load(), 1);
  EXPECT_EQ(text.visits.load(), 1);
  EXPECT_EQ(source.text, cef_impl::FromUtf8(kSource));
  // The two paragraphs come out with an empty line between them.
  EXPECT_EQ(text.text, u"First words\n\n\u00e4 more");
  EXPECT_TRUE(source.on_gui_thread.load());
}

TEST_F(BrowserSide, ScriptsHistoryAndReloadGoThroughTheGuiThread) {
  LoopbackSite site({{"/one", 200, "<title>One</title>one"}, {"/two", 200, "<title>Two</title>two"}});
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/one"));
  cef_browser_t* browser = loaded.browser();
  EXPECT_EQ(browser->can_go_back(browser), 0);
  // The page itself starts this load, so it makes a history entry to go back to. Its title is
  // waited for separately, as it need not arrive together with the end of the load.
  loaded.Settle([&](cef_browser_t*) { loaded.RunScript(u"location.href = '/two'"); });
  EXPECT_TRUE(client.log.WaitUntil(TitleIs(u"Two")));
  EXPECT_EQ(browser->can_go_back(browser), 1);
  loaded.Settle([](cef_browser_t* b) { b->go_back(b); });
  // Going back leaves /two ahead in the history, which is why going forward is possible
  // afterwards.
  EXPECT_EQ(client.log.Last("address").text, Wide(site.Url("/one")));
  EXPECT_EQ(browser->can_go_forward(browser), 1);
  loaded.Settle([](cef_browser_t* b) { b->reload_ignore_cache(b); });
  EXPECT_EQ(client.log.Last("load_end").value, 200);
  loaded.RunScript(u"document.title = 'Changed by a script'");
  EXPECT_TRUE(client.log.WaitUntil(TitleIs(u"Changed by a script")));
}

TEST_F(BrowserSide, EndedPageProcessIsReportedAndTheBrowserReloads) {
  LoopbackSite site({{"/page", 200, "<title>Page</title>page"}});
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/page"));
  EndPageProcess(loaded.browser());
  ASSERT_TRUE(client.log.WaitFor("process_terminated"));
  EXPECT_EQ(client.log.Last("process_terminated").value, TS_PROCESS_WAS_KILLED);
  // Read without a wait of its own, so the load error has to be in the log by the time
  // process_terminated is.
  EXPECT_EQ(client.log.Last("load_error").value, ERR_FAILED) << "the load handler hears it too";
  EXPECT_EQ(loaded.browser()->has_document(loaded.browser()), 0);
  // The browser object outlives the process of its page; a reload gives it a document again.
  loaded.Settle([](cef_browser_t* b) { b->reload(b); });
  EXPECT_EQ(client.log.Last("load_end").value, 200);
  EXPECT_EQ(loaded.browser()->has_document(loaded.browser()), 1);
}

TEST_F(BrowserSide, PopupsAreAskedForAndOpenAsBrowsersOfTheirOwn) {
  LoopbackSite site({{"/opener", 200, "<title>Opener</title>opener"},
                     {"/popup", 200, "<title>Popup</title>popup"}});
  TestClient client;
  {
    LoadedBrowser loaded(client, site.Url("/opener"));
    // Set before the script runs, because the answer is read when the popup is asked for.
    client.refuse_popups = 1;
    loaded.RunScript(u"window.open('/popup', 'refused', 'width=300,height=200')");
    ASSERT_TRUE(client.log.WaitFor("before_popup"));
    client.refuse_popups = 0;
    // The popup is kept in a property of the opener's window, so that a later script can close it.
    loaded.RunScript(u"window.popup = window.open('/popup', 'allowed', 'width=300,height=200')");
    ASSERT_TRUE(client.log.WaitFor("before_popup", 2));
    // The opener was the first browser created and the allowed popup is the second. Had the
    // refused one opened as well, the count of exactly 2 further down would fail.
    ASSERT_TRUE(client.log.WaitFor("after_created", 2)) << client.log.Describe();
    ASSERT_TRUE(client.log.WaitFor("load_end", 2));
    EXPECT_EQ(client.log.Last("before_popup").text, Wide(site.Url("/popup")));
    EXPECT_EQ(client.log.Last("load_end").value, 200);
    // The popup closes itself; its do_close answers 0, so its window goes, and the popup.
    loaded.RunScript(u"window.popup.close()");
    ASSERT_TRUE(client.log.WaitFor("before_close"));
    EXPECT_EQ(client.log.Count("after_created"), 2u) << client.log.Describe();
  }
  // One close is the popup's own, the other the opener's at the end of the scope.
  EXPECT_EQ(client.log.Count("before_close"), 2u);
  client.ExpectAllReleased();
}

TEST_F(BrowserSide, StatusTextIsTheLinkUnderTheMouse) {
  // Without a margin the link covers x from 0 to 300 and y from 0 to 100, so (20, 20) is on it and
  // (20, 150) below it.
  LoopbackSite site({{"/links", 200,
                      "<body style='margin:0'><a href='/target' "
                      "style='display:block;width:300px;height:100px'>link</a></body>"}});
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/links"));
  auto status_is = [](std::u16string text) {
    return [text](const std::vector<Event>& events) {
      for (auto e = events.rbegin(); e != events.rend(); ++e) {
        if (e->name == "status") return e->text == text;
      }
      return false;
    };
  };
  SendToPage(loaded.browser(), {GDK_MOTION_NOTIFY}, 20, 20);
  EXPECT_TRUE(client.log.WaitUntil(status_is(Wide(site.Url("/target"))))) << client.log.Describe();
  SendToPage(loaded.browser(), {GDK_MOTION_NOTIFY}, 20, 150);
  EXPECT_TRUE(client.log.WaitUntil(status_is(u""))) << "off the link, no status text";
  EXPECT_EQ(client.log.Count("status"), 2u) << "told only when it changes";
}

TEST_F(BrowserSide, FocusIsAskedForAndReported) {
  LoopbackSite site({{"/page", 200, "<title>Page</title><input id=i>"}});
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/page"));
  WithHost(loaded.browser(), [](cef_browser_host_t* host) {
    // The window gets the keyboard (there is no window manager to give it).
    HWND window = reinterpret_cast<HWND>(host->get_window_handle(host));
    // GTK may be used on the GUI thread only. The toplevel window gets the focus first, so that
    // set_focus can then pass it on to the page inside.
    gui::CallOnGuiThread([window] {
      GtkWidget* view = GTK_WIDGET(cef_webkit::FindViewOfWindow(window)->web_view());
      gdk_window_focus(gtk_widget_get_window(gtk_widget_get_toplevel(view)), GDK_CURRENT_TIME);
    });
    host->set_focus(host, 1);
  });
  ASSERT_TRUE(client.log.WaitFor("got_focus")) << client.log.Describe();
  EXPECT_TRUE(testing_support::WaitUntil([&] {
    // Each try takes a new reference to the main frame and gives it back, or the polling would
    // pile them up.
    cef_frame_t* frame = loaded.browser()->get_main_frame(loaded.browser());
    const bool focused = frame->is_focused(frame) != 0;
    cef_test::Release(frame);
    return focused;
  }));
}

TEST_F(BrowserSide, TasksRunOnTheThreadsTheyArePostedTo) {
  // The fake has to stay the first member: execute gets a pointer to the table at its start and
  // casts it back to the Task.
  struct Task {
    cef_test::CountingFake<cef_task_t> fake;
    std::atomic<int> runs{0};
    std::atomic<bool> on_gui{false};
    std::thread::id thread;
  };
  auto make = [](Task& t) {
    t.fake.table.execute = [](cef_task_t* self) {
      auto* task = reinterpret_cast<Task*>(self);
      task->on_gui = gui::IsGuiThread();
      task->thread = std::this_thread::get_id();
      task->runs++;
    };
  };
  Task ui, io;
  make(ui);
  make(io);
  // Posting hands over one reference, so one is added for each task beforehand. When the count is
  // back at 1 the task has run and been dropped, and only then are its results read, among them
  // the plain thread field.
  cef_test::AddRef(&ui.fake.table);
  cef_test::AddRef(&io.fake.table);
  EXPECT_EQ(cef_post_task(TID_UI, &ui.fake.table), 1);
  EXPECT_EQ(cef_post_task(TID_IO, &io.fake.table), 1);
  ASSERT_TRUE(testing_support::WaitUntil([&] { return ui.fake.refs == 1 && io.fake.refs == 1; }));
  EXPECT_EQ(ui.runs.load(), 1);
  EXPECT_TRUE(ui.on_gui.load());
  EXPECT_EQ(io.runs.load(), 1);
  // The IO task must run neither on the GUI thread nor directly on the thread that posted it.
  EXPECT_FALSE(io.on_gui.load());
  EXPECT_NE(io.thread, std::this_thread::get_id());
}

TEST_F(BrowserSide, VersionNamesTheLayerAndWebKit) {
  // Entry 0 is the major version of the API, and entries 4 to 6 carry those of the WebKit library
  // in use. Entry 8 is answered with 0.
  EXPECT_EQ(cef_version_info(0), CEF_VERSION_MAJOR);
  EXPECT_EQ(cef_version_info(4), static_cast<int>(webkit_get_major_version()));
  EXPECT_EQ(cef_version_info(5), static_cast<int>(webkit_get_minor_version()));
  EXPECT_EQ(cef_version_info(6), static_cast<int>(webkit_get_micro_version()));
  EXPECT_EQ(cef_version_info(8), 0);
}

}  // namespace
}  // namespace webkit_test
