// The message loop of a window thread. Run takes the thread's posted messages and dispatches
// them; messages sent to the thread run inside its waits. A loop run while another runs on the
// same thread is a modal loop: it returns on its own Quit, and the loop outside goes on.
#pragma once

namespace runtime {

class EventLoop {
 public:
  // Runs until Quit or WM_QUIT. Answers Quit's code, or WM_QUIT's exit code; WM_QUIT is passed
  // on to the loop outside, so it ends them all.
  int Run();
  // On the loop's own thread (from a message it runs): Run returns `code` once this message is
  // done.
  void Quit(int code = 0);

 private:
  bool quit_ = false;
  int code_ = 0;
};

}  // namespace runtime
