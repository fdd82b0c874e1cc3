/*
 * Checks small runtime services: thread numbers, the per-thread error state, blobs, message boxes
 * that answer themselves, and queue editing. Failures are reported through return values, and for
 * the queue also through the error code.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/runtime/blob.h"
#include "platform/runtime/error_state.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/thread_number.h"
#include "platform/win32/debug_output.h"

namespace {

TEST(RuntimeThreads, FirstThreadIsOneOthersGetTheirOwn) {
  // Expects the tests to run on the thread that holds number 1.
  EXPECT_EQ(runtime::ThreadNumber(), 1);
  std::vector<int> numbers(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&numbers, i] {
      // Each thread writes its own element, so no lock is needed; the vector is read after the
      // joins.
      numbers[i] = runtime::ThreadNumber();
      EXPECT_EQ(runtime::ThreadNumber(), numbers[i]);
    });
  }
  for (auto& t : threads) t.join();
  std::set<int> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(distinct.size(), 8u);
  EXPECT_EQ(distinct.count(1), 0u);
}

TEST(RuntimeErrors, StateIsPerThread) {
  runtime::SetError(2, "File Not Found");
  std::thread([] {
    EXPECT_EQ(runtime::ErrorCode(), 0);
    runtime::SetError(5, "Access Denied");
  }).join();
  EXPECT_EQ(runtime::ErrorCode(), 2);
  EXPECT_EQ(runtime::ErrorText(), "File Not Found");
  runtime::ClearError();
  EXPECT_EQ(runtime::ErrorCode(), 0);
}

TEST(RuntimeBlob, SizeReadWrite) {
  runtime::MemoryBlob blob;
  ASSERT_TRUE(blob.SetSize(4));
  // Offsets count from 0. Bytes 0 and 3 are not written and must read as zero.
  blob.Write(1, "ab", 2);
  char out[4];
  blob.Read(0, out, 4);
  EXPECT_EQ(std::string(out, 4), std::string("\0ab\0", 4));
  EXPECT_FALSE(blob.SetSize(-1));
}

TEST(RuntimeMessageBox, AnswersDefaultButtonAndTraces) {
  // The capture has to exist before Message is called to see its trace line.
  DebugOutputCapture capture;
  unsigned answer = runtime::Message({.text = "Disk full",
                                      .caption = "Save",
                                      .buttons = runtime::kButtonYes | runtime::kButtonNo,
                                      .default_button = runtime::kButtonNo});
  EXPECT_EQ(answer, runtime::kButtonNo);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0], "[message] Save: Disk full");
}

TEST(RuntimeQueue, AddGetPutDeleteSort) {
  runtime::Queue<int> q;
  for (int v : {3, 1, 2}) {
    q.Buffer = v;
    ASSERT_TRUE(q.Add());
  }
  q.Buffer = 9;
  // Add(1) inserts at the front: 9, 3, 1, 2. Put(1) makes it 7, 3, 1, 2, and Delete(2) removes the
  // 3, which leaves 7, 1, 2 for the sort.
  q.Add(1);
  EXPECT_EQ(q.Records(), 4);
  ASSERT_TRUE(q.Get(1));
  EXPECT_EQ(q.Buffer, 9);
  EXPECT_FALSE(q.Get(5));
  EXPECT_EQ(runtime::ErrorCode(), runtime::kErrorNoRecord);
  q.Buffer = 7;
  q.Put(1);
  q.Delete(2);
  q.Sort([](int a, int b) { return a < b; });
  std::vector<int> seen;
  for (int n = 1; n <= q.Records(); ++n) seen.push_back(q.At(n));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 7}));
}

}  // namespace
