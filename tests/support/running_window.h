// A runtime window opened from a definition on a thread of its own and run until the test ends.
// Every event it sees is logged; work runs on its thread through a service window there.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/window.h"
#include "tests/support/window_thread.h"

namespace testing_support {

struct SeenEvent {
  int event = 0;
  int field = 0;
  int key_code = 0;
  bool operator==(const SeenEvent&) const = default;
};

inline std::string Describe(const std::vector<SeenEvent>& events) {
  std::string text;
  char buffer[48];
  for (const SeenEvent& e : events) {
    std::snprintf(buffer, sizeof buffer, "%Xh@%d%s ", e.event, e.field,
                  e.key_code != 0 ? "+key" : "");
    text += buffer;
  }
  return text;
}

class RunningWindow {
 public:
  using Make = std::function<runtime::WindowDefinition()>;
  // `handler` runs for each event after it is logged; none: every event goes on.
  explicit RunningWindow(Make make, runtime::Window::Handler handler = {},
                         std::function<void(runtime::Window&)> before_run = {}) {
    std::promise<void> ready;
    thread_ = std::thread([&, make = std::move(make), handler = std::move(handler),
                           before_run = std::move(before_run)] {
      runtime::Window window(make());
      window_ = &window;
      service_ = CreateWindowExA(0, TestClass("OrvaltTestService", &ServiceProc), "", 0, 0, 0, 0, 0,
                                 nullptr, nullptr, nullptr, nullptr);
      window.Open();
      if (before_run) before_run(window);
      handle_ = window.Handle();
      ready.set_value();
      answer_ = window.Run([&](runtime::Window& w) {
        {
          std::scoped_lock lock(mutex_);
          seen_.push_back({w.Event(), w.Field(), w.KeyCode()});
        }
        return handler ? handler(w) : runtime::kAnswerGoOn;
      });
      DestroyWindow(service_);
      window_ = nullptr;
    });
    ready.get_future().wait();
  }
  ~RunningWindow() { Stop(); }
  RunningWindow(const RunningWindow&) = delete;
  RunningWindow& operator=(const RunningWindow&) = delete;

  HWND handle() const { return handle_; }
  int answer() const { return answer_; }

  // Runs `task` with the window on its thread and waits for it.
  void Call(const std::function<void(runtime::Window&)>& task) {
    std::function<void()> run = [&] {
      if (window_ != nullptr) task(*window_);
    };
    SendMessageA(service_, kRunTask, 0, reinterpret_cast<LPARAM>(&run));
  }

  std::vector<SeenEvent> Seen() {
    std::scoped_lock lock(mutex_);
    return seen_;
  }

  // Waits (a bounded time) until `done` holds for the events seen; answers whether it did.
  bool WaitFor(const std::function<bool(const std::vector<SeenEvent>&)>& done) {
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (done(Seen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool WaitForCount(size_t count) {
    return WaitFor([count](const std::vector<SeenEvent>& seen) { return seen.size() >= count; });
  }
  // Waits until the window has taken everything queued for it so far.
  void Settle() {
    Call([](runtime::Window&) {});
    std::promise<void> drained;
    PostMessageA(service_, kRunTask, 1,
                 reinterpret_cast<LPARAM>(new std::function<void()>([&] { drained.set_value(); })));
    drained.get_future().wait();
    Call([](runtime::Window&) {});
  }

  // Waits for the loop to end by itself.
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

  bool Stop() {
    if (!thread_.joinable()) return true;
    Call([](runtime::Window& w) { w.Close(); });
    thread_.join();
    return true;
  }

 private:
  std::thread thread_;
  runtime::Window* window_ = nullptr;
  HWND service_ = nullptr;
  HWND handle_ = nullptr;
  int answer_ = -1;
  std::mutex mutex_;
  std::vector<SeenEvent> seen_;
};

}  // namespace testing_support
