/*
 * Checks that a thread checker accepts just the thread it is bound to, and that a failed check
 * reaches a replaceable handler along with its source location. Helper threads are joined before
 * the next expectation runs, so the plain bools and the unlocked list need no synchronisation.
 * RecordFailure gets no context argument, so RecordedFailures hands it the list through a
 * file-level pointer.
 */
#include "platform/win32/thread_checker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/thread_queue.h"

namespace {

void OnOtherThread(const std::function<void()>& work) { std::thread(work).join(); }

TEST(ThreadChecker, AnswersForItsOwnThreadAndRebindsWhenDetached) {
  win32::ThreadChecker checker;
  EXPECT_TRUE(checker.CalledOnValidThread());
  bool elsewhere = true;
  OnOtherThread([&] { elsewhere = checker.CalledOnValidThread(); });
  EXPECT_FALSE(elsewhere);

  checker.DetachFromThread();
  bool first_asker = false;
  OnOtherThread([&] { first_asker = checker.CalledOnValidThread(); });
  EXPECT_TRUE(first_asker) << "a detached checker binds to the first thread that asks";
  // The binding outlasts the thread that asked, so the creating thread is now the foreign one.
  EXPECT_FALSE(checker.CalledOnValidThread());
}

std::vector<std::string>* failures = nullptr;

void RecordFailure(const std::source_location& where) {
  failures->push_back(where.function_name());
}

// Records failed checks in place of aborting, while it lives.
class RecordedFailures {
 public:
  RecordedFailures() {
    // Set before the handler goes in and cleared after it comes out, so RecordFailure does not
    // meet a null list.
    failures = &lines_;
    win32::SetThreadCheckFailureForTests(&RecordFailure);
  }
  ~RecordedFailures() {
    win32::SetThreadCheckFailureForTests(nullptr);
    failures = nullptr;
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

TEST(ThreadChecker, CheckedBuildsReportACallFromAnotherThread) {
  RecordedFailures recorded;
  win32::ThreadChecker checker;
  win32::CheckThread(checker);
  EXPECT_TRUE(recorded.lines().empty());

  OnOtherThread([&] { win32::CheckThread(checker); });
  // A thread queue runs its sent messages only on the thread that owns it.
  win32_detail::ThreadQueue& queue = win32_detail::CurrentThreadQueue();
  OnOtherThread([&] { queue.RunSent(); });

  if (!win32::kThreadChecks) {
    EXPECT_TRUE(recorded.lines().empty()) << "unchecked builds do not look";
    return;
  }
  ASSERT_EQ(recorded.lines().size(), 2u);
  // The recorded name is that of the function calling CheckThread, here a lambda whose name
  // includes the enclosing test's.
  EXPECT_NE(recorded.lines()[0].find("CheckedBuildsReportACallFromAnotherThread"),
            std::string::npos)
      << recorded.lines()[0];
  EXPECT_NE(recorded.lines()[1].find("Pump"), std::string::npos) << recorded.lines()[1];
}

}  // namespace
