// A test thread that owns windows and runs the runtime's event loop until it is stopped.
// Work runs on it through a service window: Call sends (and waits), Post posts.
#pragma once

#include <functional>
#include <future>
#include <thread>

#include "platform/runtime/event_loop.h"
#include "platform/win32/messages.h"
#include "platform/win32/windows.h"

namespace testing_support {

inline constexpr UINT kRunTask = WM_USER + 100;
inline constexpr UINT kStopLoop = WM_USER + 101;

inline thread_local runtime::EventLoop* current_loop = nullptr;

inline LRESULT ServiceProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kRunTask) {
    auto* task = reinterpret_cast<std::function<void()>*>(lparam);
    (*task)();
    if (wparam != 0) delete task;  // posted tasks are owned by their message
    return 1;
  }
  if (message == kStopLoop) {
    current_loop->Quit();
    return 1;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// Registers a class once per process and answers its name.
inline LPCSTR TestClass(LPCSTR name, WNDPROC procedure) {
  WNDCLASSA window_class{0, procedure, name};
  RegisterClassA(&window_class);  // a second registration fails harmlessly
  return name;
}

class WindowThread {
 public:
  WindowThread() {
    std::promise<HWND> ready;
    thread_ = std::thread([this, &ready] {
      runtime::EventLoop loop;
      current_loop = &loop;
      ready.set_value(CreateWindowExA(0, TestClass("OrvaltTestService", &ServiceProc), "", 0, 0, 0,
                                      0, 0, nullptr, nullptr, nullptr, nullptr));
      loop.Run();
      current_loop = nullptr;
    });
    service_ = ready.get_future().get();
  }
  ~WindowThread() { Stop(); }
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  HWND service() const { return service_; }

  // Runs `task` on the thread and waits for it (a synchronous send).
  void Call(std::function<void()> task) {
    SendMessageA(service_, kRunTask, 0, reinterpret_cast<LPARAM>(&task));
  }
  // Queues `task` for the thread's event loop.
  void Post(std::function<void()> task) {
    PostMessageA(service_, kRunTask, 1, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(task))));
  }
  void Stop() {
    if (!thread_.joinable()) return;
    PostMessageA(service_, kStopLoop, 0, 0);
    thread_.join();
  }

 private:
  std::thread thread_;
  HWND service_ = nullptr;
};

}  // namespace testing_support
