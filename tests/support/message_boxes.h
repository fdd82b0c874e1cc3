// The message boxes a window shows while a Boxes lives: recorded as "caption: text" and
// answered with their default button, on whichever thread shows them.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/message_box.h"

namespace app_testing {

// The message boxes the window showed, answered with their default button.
class Boxes {
 public:
  Boxes() {
    Texts().clear();
    runtime::SetMessageBoxDrawer(&Draw);
  }
  ~Boxes() { runtime::SetMessageBoxDrawer(nullptr); }
  static std::vector<std::string> Seen() {
    std::scoped_lock lock(Mutex());
    return Texts();
  }

 private:
  static unsigned Draw(const runtime::MessageBoxRequest& request) {
    std::scoped_lock lock(Mutex());
    Texts().emplace_back(std::string(request.caption) + ": " + std::string(request.text));
    return request.default_button;
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
  }
};

}  // namespace app_testing
