// A set of functions that an upper layer installs and any thread calls: read under a lock, so a
// set installed while calls run is seen whole.
#pragma once

#include <mutex>
#include <utility>

namespace cef_impl {

template <typename Functions>
class InstalledFunctions {
 public:
  Functions Get() {
    std::scoped_lock lock(lock_);
    return functions_;
  }
  // Answers the set installed before.
  Functions Replace(Functions functions) {
    std::scoped_lock lock(lock_);
    std::swap(functions_, functions);
    return functions;
  }

 private:
  std::mutex lock_;
  Functions functions_;
};

}  // namespace cef_impl
