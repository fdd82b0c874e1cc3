// The window procedures the main frame started, each on a thread of its own, and the close of all
// of them when the frame goes: every thread's active window gets the close event (its close
// handshake runs as for any close request) and the frame waits until every thread has ended. Made
// and used on the frame's thread; the started threads report their end from their own.
#pragma once

#include <memory>
#include <vector>

#include "app/frame_buttons.h"
#include "platform/win32/thread_checker.h"

namespace orvalt {

class StartedWindows {
 public:
  StartedWindows();
  // Closes what is still running.
  ~StartedWindows();
  StartedWindows(const StartedWindows&) = delete;
  StartedWindows& operator=(const StartedWindows&) = delete;

  // Starts `procedure` on a new thread with a stack of 25,000 bytes (the runtime gives at least
  // its minimum). The thread's own tear-down (its file managers, its per-thread objects) belongs
  // to it: it counts as ended after that. Answers its runtime thread number, or 0 when no thread
  // could be started.
  int Start(WindowProcedure procedure);
  // The runtime numbers of the threads started and not yet ended.
  std::vector<int> Running() const;
  // Posts the close event to the active window of every running thread, and to each window that
  // becomes active on one later (a thread between windows, or one whose window has not opened
  // yet), and waits until every thread has ended. The frame's thread runs its messages meanwhile.
  void CloseAll();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  win32::ThreadChecker owner_;
};

}  // namespace orvalt
