// A window procedure run on a thread the runtime starts, as the program starts its windows (the
// thread is set up and taken down as the program's threads are), with a way into that thread
// while the procedure runs: tasks run there through a service window, inside whatever wait or
// window loop the thread is in.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "platform/runtime/thread_start.h"
#include "platform/runtime/window.h"
#include "platform/win32/messages.h"
#include "tests/support/window_thread.h"

namespace testing_support {

class ProcedureThread {
 public:
  explicit ProcedureThread(std::function<void()> procedure) {
    std::promise<HWND> ready;
    std::future<HWND> service = ready.get_future();
    done_ = finished_.get_future();
    runtime::Start(
        [this, &ready, procedure = std::move(procedure)] {
          HWND own = CreateWindowExA(0, TestClass("OrvaltTestService", &ServiceProc), "", 0, 0, 0,
                                     0, 0, nullptr, nullptr, nullptr, nullptr);
          ready.set_value(own);
          procedure();
          DestroyWindow(own);
          finished_.set_value();
        },
        0);
    service_ = service.get();
  }
  // A procedure still running is made to quit: every loop of its thread ends.
  ~ProcedureThread() {
    if (!Finished()) {
      Call([] { PostQuitMessage(0); });
      done_.wait_for(std::chrono::seconds(10));
    }
  }
  ProcedureThread(const ProcedureThread&) = delete;
  ProcedureThread& operator=(const ProcedureThread&) = delete;

  // Runs `task` on the procedure's thread and waits for it.
  void Call(std::function<void()> task) {
    if (!Finished()) SendMessageA(service_, kRunTask, 0, reinterpret_cast<LPARAM>(&task));
  }
  // The thread's active window: the last one opened that is still open; nullptr when none.
  HWND Active() {
    HWND active = nullptr;
    Call([&] { active = runtime::ActiveWindow(); });
    return active;
  }
  // Waits (a bounded time) until the active window is another than `other`; answers it.
  HWND WaitForWindow(HWND other = nullptr) {
    for (int attempt = 0; attempt < 500 && !Finished(); ++attempt) {
      HWND active = Active();
      if (active != nullptr && active != other) return active;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return nullptr;
  }
  // Waits until the thread has taken everything queued for it so far.
  void Settle() {
    Call([] {});
    if (Finished()) return;
    auto drained = std::make_shared<std::promise<void>>();
    std::future<void> done = drained->get_future();
    // Held here, not posted as an owned task: a thread that ends first never frees what it did
    // not run.
    drain_ = [drained] { drained->set_value(); };
    PostMessageA(service_, kRunTask, 0, reinterpret_cast<LPARAM>(&drain_));
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      if (Finished()) return;
    }
    Call([] {});
  }
  bool Finished() const {
    return done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  // Waits (a bounded time) for the procedure to return.
  bool Join() { return done_.wait_for(std::chrono::seconds(10)) == std::future_status::ready; }

 private:
  HWND service_ = nullptr;
  std::function<void()> drain_;
  std::promise<void> finished_;
  std::shared_future<void> done_;
};

}  // namespace testing_support
