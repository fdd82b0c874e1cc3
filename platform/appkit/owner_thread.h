// Debug check that an object is used only on the thread that made it.
#pragma once

#include <cassert>
#include <thread>

namespace appkit {

class OwnerThread {
 public:
  void Check() const { assert(std::this_thread::get_id() == owner_); }

 private:
  std::thread::id owner_ = std::this_thread::get_id();
};

}  // namespace appkit
