/*
 * Posts a CEF task to TID_UI while that thread id is routed to the GUI thread, and checks that it
 * runs there once and is released once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/cef/thread_routes.h"
#include "platform/gui/gui_thread.h"
#include "tests/support/cef_test_util.h"

namespace {

struct UiTask {
  cef_test::CountingFake<cef_task_t> fake;
  std::atomic<bool> on_gui{false};
  std::atomic<bool> on_ui{false};
  std::atomic<int> runs{0};

  UiTask() {
    fake.table.execute = [](cef_task_t* t) {
      // The cast holds because the task table sits at the very start of UiTask; fake must stay the
      // first member.
      auto* self = reinterpret_cast<UiTask*>(t);
      self->on_gui = gui::IsGuiThread();
      self->on_ui = cef_currently_on(TID_UI) != 0;
      self->runs++;
    };
  }
};

TEST(CefUiTasks, RoutedToTheGuiThreadTheyRunThereOnce) {
  cef_impl::RouteThread(TID_UI, {&gui::PostToGuiThread, &gui::IsGuiThread});
  UiTask task;
  ASSERT_EQ(cef_post_task(TID_UI, &task.fake.table), 1);
  // Waits for the release, not the run, for at least two seconds before giving up.
  for (int i = 0; i < 2000 && task.fake.releases == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  cef_impl::RouteThread(TID_UI, {});
  EXPECT_EQ(task.runs, 1);
  EXPECT_TRUE(task.on_gui);
  EXPECT_TRUE(task.on_ui);
  EXPECT_EQ(task.fake.releases, 1);
  EXPECT_EQ(cef_currently_on(TID_UI), 0);
}

}  // namespace
