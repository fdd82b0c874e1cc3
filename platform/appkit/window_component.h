// A part of a window that its window manager runs with it: a browse list, the resizer, the
// toolbar. The manager hands every event to its components, in the order they were added, before
// its own handling. Made, used and destroyed on the window's thread.
#pragma once

#include "platform/runtime/window_events.h"

namespace appkit {

class WindowManager;

class WindowComponent {
 public:
  WindowComponent() = default;
  virtual ~WindowComponent() = default;
  WindowComponent(const WindowComponent&) = delete;
  WindowComponent& operator=(const WindowComponent&) = delete;

  // The event the manager's window is handling now. kAnswerGoOn lets the next component and the
  // manager see it; any other answer is the manager's answer for the event.
  virtual int TakeEvent() { return runtime::kAnswerGoOn; }
  // The window is open: the component alerts the keys it takes.
  virtual void SetAlerts() {}
  // Reads and shows its data again.
  virtual void Reset() {}
  // The manager is taken down.
  virtual void Kill() {}

 protected:
  // The manager it was added to; nullptr before.
  WindowManager* Manager() const { return manager_; }
  // Runs once Manager() is set.
  virtual void Added() {}

 private:
  friend class WindowManager;
  WindowManager* manager_ = nullptr;
};

}  // namespace appkit
