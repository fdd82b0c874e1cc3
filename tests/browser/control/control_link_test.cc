// What the control hands CEF and CEF may keep after the control is gone (zoom tasks, string
// visitors, PDF and completion callbacks) reaches the control only through its link: once the
// control went, running them calls nothing (before, they called into the freed control).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/cef/thread_routes.h"
#include "tests/support/answering_control.h"
#include "tests/support/fake_browser.h"
#include "tests/support/ui_tasks.h"
#include "tests/support/windowed_control.h"

namespace {

using control_test::AnsweringControl;
using control_test::FakeBrowser;
using control_test::FakeCef;

TEST(ControlLink, AUseRunsUntilTheLinkIsCutAndTheCutWaitsForRunningUses) {
  CEF_Class control;
  ControlLink link(control);
  int uses = 0;
  EXPECT_TRUE(link.With([&](CEF_Class& c) {
    EXPECT_EQ(&c, &control);
    ++uses;
  }));

  // `inside` shows that the use has begun before Cut is called, and `leave` holds it open for
  // about 50 ms more. Had Cut not waited, cutDone would be set in that time and the check inside
  // the use would fail.
  std::atomic<bool> inside{false}, leave{false}, cutDone{false};
  std::thread user([&] {
    link.With([&](CEF_Class&) {
      inside = true;
      while (!leave) std::this_thread::yield();
      EXPECT_FALSE(cutDone) << "the cut returned while a use ran";
    });
  });
  while (!inside) std::this_thread::yield();
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    leave = true;
  });
  link.Cut();
  cutDone = true;
  user.join();
  releaser.join();
  // With answers false and doesn't run the function once the link is cut; the count of 1 is from
  // the first use.
  EXPECT_FALSE(link.With([&](CEF_Class&) { ++uses; }));
  EXPECT_EQ(uses, 1);
}

// Tasks wait in this queue until the test runs them: CEF's UI thread, held.
std::vector<std::function<void()>> held;
// Sends work for TID_UI to `held` while it lives. The destructor takes the route away first, so
// that no task is routed to the queue after it was emptied.
struct HeldUiThread {
  HeldUiThread() {
    cef_impl::RouteThread(TID_UI, {[](std::function<void()> task) {
                                      held.push_back(std::move(task));
                                      return true;
                                    },
                                    nullptr});
  }
  ~HeldUiThread() {
    cef_impl::RouteThread(TID_UI, {});
    held.clear();
  }
  static void RunAll() {
    // The queue is taken out before it runs, so a task that posts another adds to a fresh vector
    // and not to the one being walked; the new task waits for the next RunAll.
    for (auto& task : std::exchange(held, {})) task();
  }
};

TEST(ControlLink, AZoomTaskThatRunsAfterTheControlWentAsksTheHostAndCallsNothing) {
  FakeCef cef;
  FakeBrowser fake(cef);
  HeldUiThread ui;
  auto control = std::make_unique<AnsweringControl>();
  control->Init(0);
  fake.Attach(*control);
  // The 1 only says that the request was accepted: it can't be the level, as nothing in `held` has
  // run yet.
  EXPECT_EQ(control->GetZoomLevel(), 1);
  control->Browser = nullptr;
  control.reset();
  HeldUiThread::RunAll();
  const std::vector<std::string> calls = FakeBrowser::Calls(fake.Host());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "get_zoom_level"), 1);
}

// The visitors the fake frame was handed, as CEF holds them.
std::vector<cef_string_visitor_t*> visitors;

// `piece` ends with this call, so the visitor has to copy the text if its event comes later on
// another thread.
void Visit(cef_string_visitor_t* visitor, const std::u16string& text) {
  cef_string_t piece = cef_test::S(text);
  visitor->visit(visitor, &piece);
}

TEST(ControlLink, AVisitAfterTheControlWentGivesUpTheControlsReferenceOnly) {
  visitors.clear();
  FakeCef cef;
  FakeBrowser fake(cef);
  // The table holds a plain C function pointer, so the lambda can't capture and hands the visitor
  // over through the global `visitors`.
  fake.Frame()->table.get_source = [](cef_frame_t*, cef_string_visitor_t* v) {
    visitors.push_back(v);
  };
  auto control = std::make_unique<CEF_Class>();
  control->Init(0);
  fake.Attach(*control);
  EXPECT_EQ(control->GetHtmlSource("", 0, -1), 1);
  ASSERT_EQ(visitors.size(), 1u);
  control->Browser = nullptr;
  control.reset();
  Visit(visitors[0], u"<html></html>");
  EXPECT_EQ(cef_test::HasOneRef(visitors[0]), 1) << "only CEF's reference is left";
  cef_test::Release(visitors[0]);  // CEF lets it go: it is freed
}

TEST(ControlLink, APdfCallbackAfterTheControlWentCallsNothing) {
  static cef_pdf_print_callback_t* kept = nullptr;
  FakeCef cef;
  FakeBrowser fake(cef);
  fake.Host()->table.print_to_pdf = [](cef_browser_host_t*, const cef_string_t*,
                                       const cef_pdf_print_settings_t*,
                                       cef_pdf_print_callback_t* callback) { kept = callback; };
  auto control = std::make_unique<CEF_Class>();
  control->Init(0);
  fake.Attach(*control);
  EXPECT_EQ(control->PrintPDF("/nowhere/out.pdf", {}), 1);
  ASSERT_NE(kept, nullptr);
  control->Browser = nullptr;
  control.reset();
  const std::u16string path = u"/nowhere/out.pdf";
  cef_string_t pathText = cef_test::S(path);
  kept->on_pdf_print_finished(kept, &pathText, 1);
  // The control's side gave its reference up when the callback ran, so the one left is the
  // reference CEF was handed. Releasing it frees the object.
  EXPECT_EQ(cef_test::HasOneRef(kept), 1);
  cef_test::Release(kept);
}

// With the control there, each reaches its event on the window thread.
TEST(ControlLink, WhileTheControlLivesEachAnswerReachesItsEvent) {
  visitors.clear();
  FakeCef cef;
  FakeBrowser fake(cef);
  fake.Frame()->table.get_text = [](cef_frame_t*, cef_string_visitor_t* v) {
    visitors.push_back(v);
  };
  control_test::WindowedControl<AnsweringControl> windowed;
  std::int32_t first = 0, second = 0;
  windowed.Call([&](AnsweringControl& control) {
    fake.Attach(control);
    first = control.GetTextSource("", 1, -1);
    second = control.GetTextSource("", 1, -1);
  });
  EXPECT_EQ(second, first + 1) << "source requests take consecutive ids";
  ASSERT_EQ(visitors.size(), 2u);
  std::thread cefThread([] {
    // Answered in the reverse order of the requests and from a foreign thread, so that the events
    // can be matched only by the id each visitor carries.
    Visit(visitors[1], u"second");
    Visit(visitors[0], u"\u00e9t\u00e9");
    for (cef_string_visitor_t* v : visitors) cef_test::Release(v);
  });
  cefThread.join();
  // Joining the thread isn't enough: the events run on the window's thread, hence the wait.
  ASSERT_TRUE(windowed.control.WaitFor("visit", 2));
  const auto visits = windowed.control.Of("visit");
  EXPECT_EQ(visits[0].id, second);
  EXPECT_EQ(visits[0].text, "second");
  EXPECT_EQ(visits[1].id, first);
  EXPECT_EQ(visits[1].text, "\xC3\xA9t\xC3\xA9");

  auto* completion = new LinkedCallback<CEF_CompletedCallbackClass>(windowed.control._Link);
  completion->Init(9, 1);
  std::thread([completion] { completion->on_complete(); }).join();
  ASSERT_TRUE(windowed.control.WaitFor("completed"));
  EXPECT_EQ(windowed.control.Of("completed")[0].id, 9);
  windowed.Call([](AnsweringControl& control) { control.Browser = nullptr; });
}

TEST(ControlLink, ACompletionAfterTheControlWentCallsNothing) {
  struct Counting : CEF_Class {
    // Counts outside the object, since the control is gone by the time the number is read.
    void OnClearAuthCredentials(CEF_EA_CompletedCallbackEventArgsClass&) override { ++*count; }
    int* count = nullptr;
  };
  int count = 0;
  auto control = std::make_unique<Counting>();
  control->count = &count;
  // The callback gets the link and not the control, so it can still be run after control.reset(),
  // which cuts the link.
  auto* completion = new LinkedCallback<CEF_CompletedCallbackClass>(control->_Link);
  completion->Init(3, 0);
  control.reset();
  completion->on_complete();
  EXPECT_EQ(count, 0);
  completion->ReleaseAndDisposeWhenNoLongerReferenced();
}

}  // namespace
