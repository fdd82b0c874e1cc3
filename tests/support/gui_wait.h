// Waiting in GUI tests: a condition checked on the GUI thread, a bounded number of times.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/gui/gui_thread.h"

namespace testing_support {

inline bool WaitOnGui(const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 400; ++attempt) {
    bool ready = false;
    gui::CallOnGuiThread([&] { ready = done(); });
    if (ready) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

inline bool WaitUntil(const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 400 && !done(); ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return done();
}

}  // namespace testing_support
