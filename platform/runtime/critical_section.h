// The runtime's critical section: a recursive lock, so the thread that holds it may take it
// again; every Wait needs its Release. It does not run sent messages while it waits.
#pragma once

#include <mutex>

namespace runtime {

class CriticalSection {
 public:
  void Wait() { mutex_.lock(); }
  void Release() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

// Holds a critical section for one scope.
class ScopedCriticalSection {
 public:
  explicit ScopedCriticalSection(CriticalSection& section) : section_(section) { section_.Wait(); }
  ~ScopedCriticalSection() { section_.Release(); }
  ScopedCriticalSection(const ScopedCriticalSection&) = delete;
  ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

 private:
  CriticalSection& section_;
};

}  // namespace runtime
