#include "platform/runtime/thread_number.h"

#include <unistd.h>

#include <atomic>

#include "platform/win32/thread_id.h"

namespace runtime {

int ThreadNumber() {
  static std::atomic<int> next_number{2};
  thread_local const int number =
      GetCurrentThreadId() == static_cast<DWORD>(::getpid()) ? 1 : next_number.fetch_add(1);
  return number;
}

}  // namespace runtime
