/*
 * Checks the order in which a thread's variables are built and torn down, by having each stage
 * write a line to a shared log under its thread's number. The stages are the thread's files, the
 * globals with their error status, the dictionary's init and kill callbacks, and the procedure
 * itself. One test starts a thread through the runtime, the other uses a plain std::thread that is
 * set up only when it first touches a global. The last test checks the same last-in, first-out
 * rule for ProcessObjects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/appkit/process_objects.h"
#include "platform/appkit/thread_globals.h"
#include "platform/appkit/window_requests.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/thread_start.h"
#include "platform/runtime/thread_variables.h"

namespace {

// Every thread of the test program makes these variables; the log keeps the lines of the
// threads a test watches.
std::mutex log_mutex;
std::vector<std::pair<int, std::string>> log_lines;
// Thread number whose teardown fulfils the promise; 0 until a test sets it.
std::atomic<int> watched{0};

void Log(const std::string& line) {
  std::scoped_lock lock(log_mutex);
  log_lines.emplace_back(runtime::ThreadNumber(), line);
}

// Returns one thread's lines in the order they were logged and removes them, leaving the lines of
// other threads in place.
std::vector<std::string> TakeLog(int thread) {
  std::scoped_lock lock(log_mutex);
  std::vector<std::string> lines;
  for (const auto& [number, line] : log_lines) {
    if (number == thread) lines.push_back(line);
  }
  std::erase_if(log_lines, [thread](const auto& entry) { return entry.first == thread; });
  return lines;
}

// A plus sign means that the calling thread has its error status at this moment. The log thereby
// shows which stages run while the globals exist.
std::string Status() { return appkit::ErrorStatusClass::OfThisThread() != nullptr ? "+" : "-"; }

// A thread's files, as the program declares them: made before the globals, gone after them.
std::promise<void>* files_gone = nullptr;
struct ThreadFiles {
  ThreadFiles() { Log("files made, status " + Status()); }
  ~ThreadFiles() {
    Log("files gone, status " + Status());
    // The promise is fulfilled after the line is logged, so a test that wakes up finds the log
    // complete. The check on the number keeps other threads from setting the promise, which may be
    // set only once.
    if (runtime::ThreadNumber() == watched && files_gone != nullptr) files_gone->set_value();
  }
};
runtime::ThreadVariable<ThreadFiles> thread_files(appkit::kThreadFilesOrder);

// Reading the request here shows that the globals are usable by the time the callback runs.
void DictionaryInit() {
  Log("init on " + std::string(runtime::ThreadNumber() == 1 ? "first" : "other") + ", status " +
      Status() + ", request " + std::to_string(appkit::GlobalRequest()));
}
void DictionaryKill() { Log("kill, status " + Status()); }

class ThreadGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    appkit::SetDictionary({&DictionaryInit, &DictionaryKill});
    std::scoped_lock lock(log_mutex);
    log_lines.clear();
  }
  // Removes the callbacks, so that threads of later tests do not run them.
  void TearDown() override { appkit::SetDictionary({}); }
};

TEST_F(ThreadGlobalsTest, AStartedThreadIsSetUpAndTakenDownInOrder) {
  std::promise<void> gone;
  files_gone = &gone;
  runtime::Start(
      [&] {
        // Set inside the procedure, well before the destructor of ThreadFiles compares against it
        // on the same thread.
        watched = runtime::ThreadNumber();
        EXPECT_EQ(&appkit::GlobalErrorStatus(), appkit::ErrorStatusClass::OfThisThread());
        appkit::GlobalRequest() = appkit::kInsertRecord;
        appkit::GlobalResponse() = appkit::kRequestCompleted;
        appkit::VCRRequest() = 7;
        Log("procedure");
      },
      0);
  // The procedure's end is not enough to wait for, since the kill callback and the files'
  // destructor run after it.
  ASSERT_EQ(gone.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  files_gone = nullptr;
  EXPECT_EQ(TakeLog(watched), (std::vector<std::string>{
                           "files made, status -",
                           "init on other, status +, request 0",
                           "procedure",
                           "kill, status +",
                           "files gone, status -",
                       }));
  EXPECT_EQ(appkit::GlobalRequest(), 0) << "every thread has its own";
}

TEST_F(ThreadGlobalsTest, TheFirstThreadBuildsNoFilesAndAForeignThreadIsSetUpOnFirstUse) {
  ASSERT_EQ(runtime::ThreadNumber(), 1);
  appkit::GlobalResponse() = appkit::kRequestCancelled;
  // Carried out of the thread, because its log is picked up by number after it has ended.
  int number = 0;
  std::thread foreign([&] {
    number = runtime::ThreadNumber();
    Log("foreign starts");
    // This first touch of a global triggers the whole setup, which is why "files made" comes after
    // "foreign starts" in the log.
    appkit::VCRRequest() = 1;
    Log("foreign ends");
  });
  foreign.join();
  EXPECT_EQ(TakeLog(number),
            (std::vector<std::string>{"foreign starts", "files made, status -",
                                      "init on other, status +, request 0", "foreign ends",
                                      "kill, status +", "files gone, status -"}));
  appkit::GlobalRequest() = appkit::kViewRecord;  // the first thread set up, if it was not yet
  // The init callback must not have run for the first thread, even though it has used the globals.
  for (const std::string& line : TakeLog(1)) EXPECT_FALSE(line.starts_with("init")) << line;
}

// Leaves a trace of its lifetime: the lower-case letter when built and the capital when destroyed,
// so 'b' adds "b" and later 'b' - 'a' + 'A', which is "B". The string must outlive the object.
template <char Name>
struct Named {
  explicit Named(std::string& order) : order_(order) { order_ += Name; }
  ~Named() { order_ += static_cast<char>(Name - 'a' + 'A'); }
  std::string& order_;
};

TEST(ProcessObjects, AreMadeInOrderAndDestroyedInReverse) {
  std::string order;
  {
    // The inner block ends the container's life before the string is checked again.
    appkit::ProcessObjects objects;
    objects.Add<Named<'a'>>(order);
    objects.Add<Named<'b'>>(order);
    objects.Add<Named<'c'>>(order);
    EXPECT_EQ(order, "abc");
  }
  EXPECT_EQ(order, "abcCBA");
}

}  // namespace
