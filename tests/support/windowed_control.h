// A browser control on a runtime window of its own thread, initialised over the window's region
// (control 1) and holding the region's procedure as it does once it creates a browser, so that
// events raised on any thread run on the window thread. Call runs work with the control there;
// Kill runs there at the end. The window passes each of its events to the control's TakeEvent.
#pragma once

#include <functional>

#include "platform/runtime/thread_number.h"
#include "tests/support/control_window.h"
#include "tests/support/running_window.h"

namespace control_test {

template <typename Control>
class WindowedControl {
 public:
  // `subclass`: hold the region's procedure now (a browser made by CreateBrowser does it itself).
  explicit WindowedControl(bool subclass = true)
      : window_(RegionWindow, [this](runtime::Window&) { return control.TakeEvent() != 0 ? 5 : 0; },
                [this, subclass](runtime::Window& w) {
                  control.Init(1);
                  if (!subclass) return;
                  control.lHwnd = w.ControlHandle(1);
                  control.UIThread = runtime::ThreadNumber();
                  control.SubclassWindow();
                }) {}
  ~WindowedControl() {
    window_.Call([this](runtime::Window&) { control.Kill(); });
  }

  // Runs `work` with the control on the window thread and waits for it.
  void Call(const std::function<void(Control&)>& work) {
    window_.Call([&](runtime::Window&) { work(control); });
  }
  testing_support::RunningWindow& window() { return window_; }

  Control control;

 private:
  testing_support::RunningWindow window_;
};

}  // namespace control_test
