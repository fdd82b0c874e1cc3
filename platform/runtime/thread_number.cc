/*
 * Hands out thread numbers from a shared counter and caches each in a thread-local, where 0 means
 * none yet.
 */
#include "platform/runtime/thread_number.h"

#include <unistd.h>

#include <atomic>

#include "platform/win32/thread_id.h"

namespace runtime {
namespace {

std::atomic<int> next_number{2};
thread_local int number = 0;

}  // namespace

int ThreadNumber() {
  if (number == 0) {
    // On Linux the first thread's id equals the process id.
    number = GetCurrentThreadId() == static_cast<DWORD>(::getpid()) ? 1 : ReserveThreadNumber();
  }
  return number;
}

int ReserveThreadNumber() { return next_number.fetch_add(1); }

void AdoptThreadNumber(int adopted) { number = adopted; }

}  // namespace runtime
