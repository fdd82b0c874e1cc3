/*
 * Checks thread start, per-thread variables and the critical section. The global variables log
 * when a thread's instance is made or dropped, and the tests compare that log with Expected.
 * Because the log is shared, tests empty it with TakeLog before the step they measure.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/runtime/critical_section.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/thread_start.h"
#include "platform/runtime/thread_variables.h"

namespace {

// Each variable logs its construction and destruction with the thread it ran on.
std::mutex log_mutex;
std::vector<std::string> log_lines;

void Log(const std::string& line) {
  std::scoped_lock lock(log_mutex);
  log_lines.push_back(line + "@" + std::to_string(runtime::ThreadNumber()));
}

std::vector<std::string> TakeLog() {
  std::scoped_lock lock(log_mutex);
  // Returns the lines and empties the log in one step under the lock, so no line is lost or seen
  // twice.
  return std::exchange(log_lines, {});
}

// The letter makes each instantiation a separate type and names it in the log.
template <char Name>
struct Logged {
  int value = 0;
  Logged() { Log(std::string("make ") + Name); }
  ~Logged() { Log(std::string("drop ") + Name); }
};

// Registered out of order on purpose: the order number decides.
runtime::ThreadVariable<Logged<'c'>> variable_c(30);
runtime::ThreadVariable<Logged<'a'>> variable_a(10);
runtime::ThreadVariable<Logged<'b'>> variable_b(20);
runtime::ThreadVariable<unsigned char> plain_byte(40);

// Made last, so destroyed first: its destructor reads `a`, which is still there.
std::atomic<int> value_seen_by_late_destructor{0};
struct ReadsEarlierWhenDropped {
  ~ReadsEarlierWhenDropped() {
    Logged<'a'>* a = variable_a.Get();
    // Stores -1 when the variable can no longer be reached, which differs from the 9 the test
    // sets.
    value_seen_by_late_destructor = a != nullptr ? a->value : -1;
  }
};
runtime::ThreadVariable<ReadsEarlierWhenDropped> reads_earlier(50);

// Builds the log expected from one thread: made in the order a, b, c and dropped in reverse. For
// thread 2 the first line is "make a@2". The variables with order 40 and 50 write no log lines and
// so do not appear.
std::vector<std::string> Expected(int thread, bool dropped) {
  std::string at = "@" + std::to_string(thread);
  std::vector<std::string> lines = {"make a" + at, "make b" + at, "make c" + at};
  if (dropped) lines.insert(lines.end(), {"drop c" + at, "drop b" + at, "drop a" + at});
  return lines;
}

TEST(RuntimeThreads, StartedThreadGetsNumberStackAndVariablesInOrder) {
  variable_a->value = 5;
  // Using variable_a above may have logged lines for this thread; they are thrown away here.
  TakeLog();
  std::promise<std::pair<int, size_t>> seen;
  std::promise<void> ended;
  int number = runtime::Start(
      [&] {
        pthread_attr_t attributes;
        // Reads the attributes of the running thread, so the size is the one really in use and not
        // the 25000 requested below.
        pthread_getattr_np(pthread_self(), &attributes);
        size_t stack = 0;
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
        EXPECT_EQ(variable_a->value, 0) << "every thread has its own instance";
        EXPECT_EQ(*plain_byte, 0);
        seen.set_value({runtime::ThreadNumber(), stack});
        // Variable destructors run after this procedure; c's destructor is the last but one.
        static thread_local struct Signal {
          std::promise<void>* done;
          ~Signal() { done->set_value(); }
        } signal{&ended};
      },
      25000);
  ASSERT_GT(number, 1);
  // Blocks until the started thread has delivered its values.
  auto [inside_number, stack] = seen.get_future().get();
  EXPECT_EQ(inside_number, number);
  // Without the floor, a window started with 25,000 bytes overflows its stack in its first deep call.
  EXPECT_GE(stack, runtime::kMinimumStackSize) << "a small request still gets 1 MiB";
  ended.get_future().wait();
  EXPECT_EQ(TakeLog(), Expected(number, true));
  EXPECT_EQ(variable_a->value, 5) << "the first thread's instance is untouched";
}

TEST(RuntimeThreads, ForeignThreadAttachesOnceOnFirstUse) {
  TakeLog();
  int number = 0;
  std::thread([&] {
    // Attaching again, before or after a variable is used, must not build a second set; the log
    // would show extra "make" lines.
    runtime::AttachThread();
    runtime::AttachThread();
    variable_b->value = 1;
    runtime::AttachThread();
    number = runtime::ThreadNumber();
  }).join();
  EXPECT_EQ(TakeLog(), Expected(number, true)) << "made once, dropped at thread end";
}

TEST(RuntimeThreads, DestructorStillReachesVariablesMadeBeforeIt) {
  value_seen_by_late_destructor = 0;
  std::thread([] {
    // Order 50 is dropped before order 10, so the destructor of reads_earlier must still find this
    // 9.
    variable_a->value = 9;
    reads_earlier.Get();
  }).join();
  // Without the mend, a destructor run at thread end finds no `a`, though `a` is not yet dropped.
  EXPECT_EQ(value_seen_by_late_destructor.load(), 9);
}

TEST(RuntimeThreads, FirstThreadIsAttachedToo) {
  EXPECT_EQ(runtime::ThreadNumber(), 1);
  runtime::AttachThread();
  // Makes sure the variables exist before the log is emptied, so any line after that would come
  // from the second attach.
  EXPECT_NE(variable_c.Get(), nullptr);
  TakeLog();
  runtime::AttachThread();
  EXPECT_TRUE(TakeLog().empty()) << "attaching again makes nothing";
}

TEST(RuntimeThreads, StartsReportDistinctNumbers) {
  std::vector<int> numbers;
  std::vector<std::future<void>> done;
  for (int i = 0; i < 4; ++i) {
    // The promise is shared with the thread's procedure, so it outlives this loop pass until
    // set_value has run.
    auto finished = std::make_shared<std::promise<void>>();
    done.push_back(finished->get_future());
    numbers.push_back(runtime::Start([finished] { finished->set_value(); }, 0));
  }
  for (auto& f : done) f.wait();
  // std::unique finds neighbouring duplicates only, so the numbers are sorted first. The smallest
  // then stands in front, and it must be above the first thread's 1.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::unique(numbers.begin(), numbers.end()), numbers.end());
  EXPECT_GT(numbers.front(), 1);
}

TEST(RuntimeCriticalSection, RecursiveAndExclusive) {
  runtime::CriticalSection section;
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        runtime::ScopedCriticalSection outer(section);
        runtime::ScopedCriticalSection inner(section);  // the holder may take it again
        // The counter is a plain int with just the section guarding it; a gap in the exclusion
        // could lose increments and miss 4 x 10000 = 40000.
        ++counter;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
