/*
 * Tests the counted reference that lets a C++ task live behind a CEF table. Calls through the
 * table's function pointers find their way back to the object, change its count and run it, and a
 * table with another size word finds no object. The creator holds the first reference,
 * GetReference(1) adds one for CEF, and the last release destroys the object only after
 * ReleaseAndDisposeWhenNoLongerReferenced was called. One test posts a real task, so the count
 * also tells when the UI thread is done with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "browser/core/task.h"
#include "platform/win32/debug_output.h"

namespace {

// A task that counts its runs and tells when it was destroyed.
class CountingTask : public CEF_TaskClass {
 public:
  explicit CountingTask(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  ~CountingTask() override {
    // The flag belongs to the test and outlives the task, so it can be read after the task is
    // gone.
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  void ExecuteTask() override { runs++; }
  // Atomic because a posted task runs on the UI thread while the test reads the count on its own.
  std::atomic<int> runs{0};

 private:
  bool* destroyed_;
};

cef_base_ref_counted_t* Base(cef_task_t* t) { return &t->base; }

TEST(CefTaskClass, NewTaskHoldsTheCreatorsReference) {
  CountingTask task;
  EXPECT_EQ(task.RefCount, 1);
  EXPECT_EQ(task.has_one_ref(), 1);
  EXPECT_EQ(task.CallbackId, 0);
  EXPECT_EQ(task.ObjectName, "CEF_TaskClass                 ");
  // The size word covers one pointer more than cef_task_t. Lookups go by this size, so a plain
  // cef_task_t size would not match.
  EXPECT_EQ(task.Task_T.table.base.size, sizeof(cef_task_t) + sizeof(void*));
  cef_task_t* t = task.GetReference(1);
  EXPECT_EQ(task.RefCount, 2);
  EXPECT_EQ(Base(t)->has_one_ref(Base(t)), 0);
  // release answers 0 while references remain, here the creator's, and 1 when the count reaches
  // zero.
  EXPECT_EQ(Base(t)->release(Base(t)), 0);
  EXPECT_EQ(task.RefCount, 1);
  task.Init(7);
  EXPECT_EQ(task.CallbackId, 7);
}

TEST(CefTaskClass, TablesOfAnotherSizeReachNoObject) {
  CountingTask task;
  // Sizes just below and just above the right one are both tried, as the size has to match
  // exactly. The sum is made in long because one delta is negative.
  for (long delta : {-8L, 8L}) {
    OwnedTable<cef_task_t> copy = task.Task_T;
    copy.table.base.size = static_cast<size_t>(static_cast<long>(copy.table.base.size) + delta);
    copy.table.base.add_ref(&copy.table.base);
    EXPECT_EQ(copy.table.base.release(&copy.table.base), 0) << delta;
    copy.table.execute(&copy.table);
  }
  EXPECT_EQ(task.RefCount, 1);
  EXPECT_EQ(task.runs, 0);

  // A structure that is only as long as its size word says is never read past its end (the
  // sanitizer build reports an overread if the lookup copied a whole table first).
  auto* small = static_cast<cef_base_ref_counted_t*>(std::malloc(sizeof(cef_base_ref_counted_t)));
  std::memset(small, 0, sizeof *small);
  // The block holds the header and nothing more, and its size word says so. The lookup must decide
  // from that word before it reads further.
  small->size = sizeof *small;
  EXPECT_EQ(CEF_TaskClass::Task_T_ToClassRef(small), nullptr);
  std::free(small);
}

TEST(CefTaskClass, FinalReleaseDisposesOnlyWhenAsked) {
  auto* kept = new CountingTask();
  // The count reaches zero, but disposal was never asked for, so the object is still there and the
  // test deletes it itself.
  EXPECT_EQ(kept->release(), 1);  // alive: not flagged
  EXPECT_EQ(kept->RefCount, 0);
  delete kept;

  bool destroyed = false;
  auto* task = new CountingTask(&destroyed);
  cef_task_t* held_by_cef = task->GetReference(1);
  // Gives up the creator's reference and marks the task for disposal, taking the count from 2 to
  // 1. CEF's release then brings it to 0 and destroys the task, so only the local flag is read
  // after that.
  task->ReleaseAndDisposeWhenNoLongerReferenced();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(task->RefCount, 1);
  EXPECT_EQ(Base(held_by_cef)->release(Base(held_by_cef)), 1);
  EXPECT_TRUE(destroyed);
}

TEST(CefTaskClass, PostedTaskRunsOnTheNamedThreadWhichIsAttached) {
  CountingTask task;
  task.SetDebug(1);
  DebugOutputCapture capture;
  // The added reference goes to CEF with the post and comes back once the task has run.
  ASSERT_EQ(cef_post_task(TID_UI, task.GetReference(1)), 1);
  // Waits up to 2000 rounds of 1 ms for the count to fall back to 1, which means that the run is
  // over and CEF has let go. The task lives on the stack, so the test must not end before that.
  for (int i = 0; i < 2000 && task.RefCount != 1; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(task.runs, 1);
  EXPECT_EQ(task.RefCount, 1);  // CEF gave its reference back
  bool attached = false;
  for (const std::string& line : capture.Lines()) {
    attached = attached || line.find("_AttachThreadToPlexa: attached: ") != std::string::npos;
  }
  EXPECT_TRUE(attached);

  // A call on the creating thread does not attach.
  size_t before = capture.Lines().size();
  Base(&task.Task_T.table)->has_one_ref(Base(&task.Task_T.table));
  std::vector<std::string> lines = capture.Lines();
  for (size_t i = before; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("attached"), std::string::npos) << lines[i];
  }
}

TEST(CefTaskClass, LogLinesCarryTheClassPrefix) {
  CountingTask task;
  task._Rid = 4711;
  task.SetDebug(1);
  DebugOutputCapture capture;
  task.add_ref();
  // One add_ref writes two lines: one on entry and one with the new count, which rises from 1 to
  // 2.
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0], "[cef][4711] [BaseRefCountedClass: CEF_TaskClass] start f add_ref");
  EXPECT_EQ(capture.Lines()[1], "[cef][4711] [BaseRefCountedClass: CEF_TaskClass] Add_ref: 2");
  // Gives back the reference added above, which leaves only the creator's when the task goes out
  // of scope.
  task.release();
}

}  // namespace
