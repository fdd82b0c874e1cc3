// The objects that exist once for the whole process (a shared string, the browser library's
// global object, the error manager, the INI manager, as the program chooses): made in the order
// they are added and destroyed in the reverse order, when the holder goes. The program makes the
// holder at the start of its main routine and adds its objects there. Made, used and destroyed
// on the first thread; the objects themselves may be reached from every thread.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace appkit {

class ProcessObjects {
 public:
  ProcessObjects() = default;
  ~ProcessObjects() {
    while (!objects_.empty()) objects_.pop_back();
  }
  ProcessObjects(const ProcessObjects&) = delete;
  ProcessObjects& operator=(const ProcessObjects&) = delete;

  // Makes a T from `arguments`; it lives until the holder goes.
  template <typename T, typename... Arguments>
  T& Add(Arguments&&... arguments) {
    auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    T& made = *object;
    objects_.push_back(std::move(object));
    return made;
  }

 private:
  std::vector<std::shared_ptr<void>> objects_;
};

}  // namespace appkit
