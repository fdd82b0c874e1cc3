/*
 * Reports a wrong-thread call and aborts, unless a test has installed its own handler.
 */
#include "platform/win32/thread_checker.h"

#include <cstdio>
#include <cstdlib>

namespace win32 {
namespace {

std::atomic<ThreadCheckFailure> failure_for_tests{nullptr};

}  // namespace

void SetThreadCheckFailureForTests(ThreadCheckFailure failure) { failure_for_tests = failure; }

void ThreadCheckFailed(const std::source_location& where) {
  // Loaded once, so the pointer tested is the one called even if another thread resets it.
  if (ThreadCheckFailure failure = failure_for_tests.load()) {
    failure(where);
    return;
  }
  std::fprintf(stderr, "%s:%u: %s called on the wrong thread\n", where.file_name(),
               static_cast<unsigned>(where.line()), where.function_name());
  std::abort();
}

}  // namespace win32
