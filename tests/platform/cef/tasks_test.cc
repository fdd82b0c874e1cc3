#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/cef/thread_routes.h"
#include "tests/support/cef_test_util.h"

namespace {

// A task that records where it ran and how often it was released.
struct RecordingTask {
  cef_test::CountingFake<cef_task_t> fake;
  std::mutex mutex;
  std::condition_variable done;
  int runs = 0;
  bool on_ui = false;
  std::thread::id ran_on;

  RecordingTask() {
    fake.table.execute = [](cef_task_t* t) {
      auto* self = reinterpret_cast<RecordingTask*>(t);
      std::scoped_lock lock(self->mutex);
      self->runs++;
      self->ran_on = std::this_thread::get_id();
      self->on_ui = cef_currently_on(TID_UI) != 0;
    };
  }
  // Waits until the runner has let go of the task.
  void WaitReleased() {
    for (int i = 0; i < 2000 && fake.releases == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST(CefTasks, PostedTaskRunsOnceOnItsThreadAndIsReleasedOnce) {
  RecordingTask task;
  ASSERT_EQ(cef_post_task(TID_UI, &task.fake.table), 1);
  task.WaitReleased();
  std::scoped_lock lock(task.mutex);
  EXPECT_EQ(task.runs, 1);
  EXPECT_TRUE(task.on_ui);
  EXPECT_NE(task.ran_on, std::this_thread::get_id());
  EXPECT_EQ(task.fake.releases, 1);
  EXPECT_EQ(cef_currently_on(TID_UI), 0);
}

TEST(CefTasks, TaskForAnUnknownThreadIsReleasedAtOnce) {
  RecordingTask task;
  EXPECT_EQ(cef_post_task(static_cast<cef_thread_id_t>(TID_COUNT), &task.fake.table), 0);
  EXPECT_EQ(task.fake.releases, 1);
  EXPECT_EQ(task.runs, 0);
}

// A thread that takes no more work (the GUI thread once it stopped) releases the task once.
TEST(CefTasks, TaskThatARouteRefusesIsReleasedOnce) {
  cef_impl::RouteThread(TID_FILE_BACKGROUND,
                        {[](std::function<void()>) { return false; }, [] { return false; }});
  RecordingTask task;
  EXPECT_EQ(cef_post_task(TID_FILE_BACKGROUND, &task.fake.table), 0);
  cef_impl::RouteThread(TID_FILE_BACKGROUND, {});
  EXPECT_EQ(task.fake.releases, 1);
  EXPECT_EQ(task.runs, 0);
}

}  // namespace
