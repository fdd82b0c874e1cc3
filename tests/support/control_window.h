// A window procedure with a browser control, run on a thread the runtime starts as the program
// runs its windows: the control is made when the procedure starts, initialised on the window's
// region once the window is open, loads its start page, sees every window event before the
// window does, and is killed after the window closed. The browser side must be running.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/runtime/thread_number.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_definition.h"
#include "tests/support/procedure_thread.h"

namespace control_test {

inline runtime::WindowDefinition RegionWindow() {
  return {.caption = "Control window",
          .at = {0, 0, 300, 200},
          .centered = false,
          .resizable = true,
          .controls = {runtime::Region("?CEFCONTROL").At(4, 4, 200, 150)}};  // 1
}

// `Control` derives from CEF_Class; the procedure's objects are reached through Call.
template <typename Control>
class ControlWindow {
 public:
  explicit ControlWindow(std::string url, bool load = true)
      : thread_([this, url = std::move(url), load] { Procedure(url, load); }) {
    opened_.get_future().wait();
  }
  ~ControlWindow() { Close(); }

  // Runs `task` on the window's thread while the procedure runs.
  void Call(const std::function<void(Control&, runtime::Window&)>& task) {
    thread_.Call([&] {
      if (control_ != nullptr && window_ != nullptr) task(*control_, *window_);
    });
  }
  int window_thread() const { return windowThread_; }
  HWND handle() const { return handle_; }
  bool Finished() const { return thread_.Finished(); }
  bool Join() { return thread_.Join(); }
  testing_support::ProcedureThread& thread() { return thread_; }
  // Asks the window to close as its user would; answers whether the procedure ended.
  bool Close() {
    if (thread_.Finished()) return true;
    Call([](Control&, runtime::Window& w) { w.Post(runtime::kEventCloseWindow); });
    return thread_.Join();
  }

 private:
  void Procedure(const std::string& url, bool load) {
    Control control;
    runtime::Window window(RegionWindow());
    window.Open();
    control.Init(1);
    if (load) control.Load(url, 0, -1);
    windowThread_ = runtime::ThreadNumber();
    handle_ = window.Handle();
    control_ = &control;
    window_ = &window;
    opened_.set_value();
    window.Run([&](runtime::Window&) {
      return control.TakeEvent() != 0 ? runtime::kAnswerConsumed : runtime::kAnswerGoOn;
    });
    control.Kill();
    control_ = nullptr;
    window_ = nullptr;
  }

  std::promise<void> opened_;
  Control* control_ = nullptr;
  runtime::Window* window_ = nullptr;
  int windowThread_ = 0;
  HWND handle_ = nullptr;
  testing_support::ProcedureThread thread_;
};

}  // namespace control_test
