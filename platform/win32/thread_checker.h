// Thread affinity in the types: a ThreadChecker is taken when an object is made and answers
// whether a caller is on that object's thread; CheckThread reports a call from any other thread
// and aborts. The checks run in builds with ORVALT_THREAD_CHECKS (Debug and sanitizer builds);
// elsewhere CheckThread does nothing.
#pragma once

#include <atomic>
#include <source_location>
#include <thread>

namespace win32 {

#ifdef ORVALT_THREAD_CHECKS
inline constexpr bool kThreadChecks = true;
#else
inline constexpr bool kThreadChecks = false;
#endif

class ThreadChecker {
 public:
  // Bound to the calling thread.
  ThreadChecker() : thread_(std::this_thread::get_id()) {}
  ThreadChecker(const ThreadChecker&) = delete;
  ThreadChecker& operator=(const ThreadChecker&) = delete;

  // Any thread: whether the caller is the checker's thread. A detached checker binds to the
  // first thread that asks.
  bool CalledOnValidThread() const {
    std::thread::id caller = std::this_thread::get_id();
    std::thread::id bound{};
    return thread_.compare_exchange_strong(bound, caller) || bound == caller;
  }
  // Lets the next thread that asks become the checker's thread (an object handed over).
  void DetachFromThread() { thread_.store(std::thread::id{}); }

 private:
  mutable std::atomic<std::thread::id> thread_;
};

// Where a failed check goes in place of the report and abort (tests); nullptr restores them.
using ThreadCheckFailure = void (*)(const std::source_location& where);
void SetThreadCheckFailureForTests(ThreadCheckFailure failure);
void ThreadCheckFailed(const std::source_location& where);

// Checks builds: reports and aborts unless the caller is on `checker`'s thread.
inline void CheckThread(const ThreadChecker& checker,
                        const std::source_location& where = std::source_location::current()) {
  if constexpr (kThreadChecks) {
    if (!checker.CalledOnValidThread()) ThreadCheckFailed(where);
  }
}

}  // namespace win32
