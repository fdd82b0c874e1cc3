#include "platform/runtime/event_loop.h"

#include "platform/win32/messages.h"
#include "platform/win32/thread_queue.h"

namespace runtime {
namespace {

thread_local int running_loops = 0;

}  // namespace

int EventLoop::Run() {
  quit_ = false;
  ++running_loops;
  MSG msg;
  while (!quit_) {
    if (GetMessageA(&msg, nullptr, 0, 0) == FALSE) {
      code_ = static_cast<int>(msg.wParam);
      if (running_loops > 1) PostQuitMessage(code_);
      break;
    }
    DispatchMessageA(&msg);
  }
  --running_loops;
  return code_;
}

void EventLoop::Quit(int code) {
  quit_ = true;
  code_ = code;
  // A Quit from a sent message finds Run waiting for a posted one: wake it.
  win32_detail::CurrentThreadQueue().DeliverPosted({nullptr, WM_NULL, 0, 0, 0, {0, 0}});
}

}  // namespace runtime
