// Zoom queries against a fake host: each is asked on CEF's UI thread and answered on the
// window thread under its own callback id; a command without a question and a post CEF refuses
// answer 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cef/thread_routes.h"
#include "tests/support/answering_control.h"
#include "tests/support/fake_browser.h"
#include "tests/support/ui_tasks.h"
#include "tests/support/windowed_control.h"

namespace {

using control_test::Answer;
using control_test::AnsweringControl;
using control_test::FakeBrowser;
using control_test::FakeCef;
using control_test::WindowedControl;

TEST(ZoomQueries, EachIsAnsweredOnTheWindowThreadUnderItsOwnId) {
  FakeCef cef;
  FakeBrowser fake(cef);
  fake.Host()->Answer("get_zoom_level", 1.5);
  fake.Host()->Answer("get_default_zoom_level", 0.25);
  fake.Host()->Answer("can_zoom", 1);
  WindowedControl<AnsweringControl> windowed;
  std::vector<std::int32_t> ids;
  windowed.Call([&](AnsweringControl& control) {
    fake.Attach(control);
    ids = {control.GetZoomLevel(), control.GetZoomLevel(), control.GetDefaultZoomLevel(),
           control.CanZoom(2),     control.CanZoom(0),     control.CanZoom(1),
           // No question for it: refused, where it used an id that never answered.
           control.CanZoom(3)};
  });
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(windowed.control.LastCallbackId, 6);
  ASSERT_TRUE(windowed.control.WaitFor("level", 3));
  ASSERT_TRUE(windowed.control.WaitFor("can zoom", 3));
  ASSERT_TRUE(control_test::DrainUiTasks());

  struct Seen {
    std::int32_t id, type;
    double level;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> levels, questions;
  for (const Answer& a : windowed.control.Of("level")) levels.push_back({a.id, a.type, a.level});
  for (const Answer& a : windowed.control.Of("can zoom")) {
    questions.push_back({a.id, a.type, static_cast<double>(a.value)});
  }
  EXPECT_EQ(levels, (std::vector<Seen>{{1, 0, 1.5}, {2, 0, 1.5}, {3, 1, 0.25}}));
  EXPECT_EQ(questions, (std::vector<Seen>{{4, 2, 1}, {5, 3, 1}, {6, 4, 1}}));
  std::vector<std::string> asked;
  for (const std::string& call : FakeBrowser::Calls(fake.Host())) {
    if (call.starts_with("can_zoom")) asked.push_back(call);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"can_zoom 2", "can_zoom 0", "can_zoom 1"}));
  windowed.Call([](AnsweringControl& control) { control.Browser = nullptr; });
}

// The UI thread refuses every task while a test holds this route.
struct RefusingUiThread {
  RefusingUiThread() {
    cef_impl::RouteThread(TID_UI, {[](std::function<void()>) { return false; }, nullptr});
  }
  ~RefusingUiThread() { cef_impl::RouteThread(TID_UI, {}); }
};

// The caller got an id that would never be answered.
TEST(ZoomQueries, APostCefRefusesAnswersZeroAndLetsTheHostGo) {
  FakeCef cef;
  FakeBrowser fake(cef);
  CEF_Class control;
  control.Init(0);
  fake.Attach(control);
  const int refs = fake.Host()->refs;
  {
    RefusingUiThread refusing;
    EXPECT_EQ(control.GetZoomLevel(), 0);
    EXPECT_EQ(control.CanZoom(2), 0);
  }
  EXPECT_EQ(fake.Host()->refs, refs - 2) << "each task's host reference was released";
  EXPECT_EQ(control.GetDefaultZoomLevel(), 3) << "ids are not used again";
  EXPECT_TRUE(control_test::DrainUiTasks());
  control.Browser = nullptr;
}

}  // namespace
