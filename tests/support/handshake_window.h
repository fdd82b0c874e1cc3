// Window procedures for tests of the main frame, to plug into its buttons: a window that closes
// in two passes as the demonstration windows do (the first close request is held back and posted
// again a moment later from another thread, as the browser's close callbacks do) and writes its
// position to its INI section "TestWindow" when it goes. Each step is reported as
// "<thread number> <step>": opened (with or without the thread's product managers), close held,
// closed, killed.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/process_globals.h"
#include "app/product.h"
#include "platform/appkit/thread_globals.h"
#include "platform/appkit/window_manager.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/window.h"

namespace app_testing {

// Where the steps go; set before the first window opens.
inline std::function<void(const std::string&)>& HandshakeReport() {
  static std::function<void(const std::string&)> report;
  return report;
}

inline void ReportStep(std::string_view step) {
  if (HandshakeReport()) HandshakeReport()(std::to_string(runtime::ThreadNumber()) + " " + std::string(step));
}

// The steps reported in memory, for tests in the program's process.
class StepLog {
 public:
  StepLog() {
    HandshakeReport() = [this](const std::string& line) {
      std::scoped_lock lock(mutex_);
      lines_.push_back(line);
    };
  }
  ~StepLog() { HandshakeReport() = nullptr; }
  std::vector<std::string> Lines() {
    std::scoped_lock lock(mutex_);
    return lines_;
  }
  // The steps of one thread, without its number.
  std::vector<std::string> Of(int thread) {
    std::vector<std::string> steps;
    std::string prefix = std::to_string(thread) + " ";
    for (const std::string& line : Lines()) {
      if (line.starts_with(prefix)) steps.push_back(line.substr(prefix.size()));
    }
    return steps;
  }
  // The threads that reported `step`, in order.
  std::vector<int> ThreadsThat(std::string_view step) {
    std::vector<int> threads;
    for (const std::string& line : Lines()) {
      std::size_t blank = line.find(' ');
      if (line.substr(blank + 1) == step) threads.push_back(std::stoi(line.substr(0, blank)));
    }
    return threads;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

class HandshakeWindow : public appkit::WindowManager {
 public:
  ~HandshakeWindow() override {
    if (closer_.joinable()) closer_.join();
  }
  int Init() override {
    WindowManager::Init();
    Open(window_);
    orvalt::INIMgr().Fetch("TestWindow", window_.Handle());
    ReportStep(orvalt::AccessProduct() != nullptr ? "opened with managers" : "opened without");
    return appkit::kLevelBenign;
  }
  int TakeEvent() override {
    if (window_.Event() == runtime::kEventCloseWindow) {
      if (!closing_) {
        closing_ = true;
        ReportStep("close held");
        HWND window = window_.Handle();
        closer_ = std::thread([window] {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          runtime::PostEvent(window, runtime::kEventCloseWindow);
        });
        return runtime::kAnswerConsumed;
      }
      ReportStep("closed");
    }
    return WindowManager::TakeEvent();
  }
  int Kill() override {
    appkit::WindowPlacement placement;
    if (Placement(placement)) orvalt::INIMgr().Update("TestWindow", placement);
    ReportStep("killed");
    return WindowManager::Kill();
  }

 private:
  runtime::Window window_{runtime::WindowDefinition{
      .caption = "Test window", .at = {0, 0, 160, 60}, .resizable = true}};
  bool closing_ = false;
  std::thread closer_;
};

inline void HandshakeWindowProcedure() {
  HandshakeWindow window;
  appkit::GlobalResponse() = window.Run();
}

// Opens its window only a while after its thread started.
inline void LateHandshakeWindowProcedure() {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  HandshakeWindowProcedure();
}

// Two windows, one after the other.
inline void TwoHandshakeWindowsProcedure() {
  HandshakeWindowProcedure();
  HandshakeWindowProcedure();
}

}  // namespace app_testing
