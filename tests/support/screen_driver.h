// Driving windows as their user would, without a screen: a display that keeps, per window and
// control, what the runtime last showed (so reports carry the generation they answer), and
// message boxes answered from a script. Installed for one test.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/message_box.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/window_display.h"

namespace appkit_testing {

class ScreenDriver : public runtime::WindowDisplay {
 public:
  ScreenDriver() {
    runtime::SetWindowDisplay(this);
    runtime::SetMessageBoxDrawer(&Answer);
    std::scoped_lock lock(boxes_mutex_);
    answers_.clear();
    boxes_.clear();
  }
  ~ScreenDriver() override {
    runtime::SetMessageBoxDrawer(nullptr);
    runtime::SetWindowDisplay(nullptr);
  }

  // What the user does. The window's thread takes each report the next time it runs.
  void Type(HWND window, int control, std::string_view text) {
    runtime::screen::Edited(window, control, text, Shown(window, control).generation);
  }
  void SelectRow(HWND window, int list, int row) {
    runtime::screen::RowSelected(window, list, row, Shown(window, list).rows_generation);
  }

  // The rows a list shows now, and its selected row.
  std::vector<std::vector<std::string>> Rows(HWND window, int list) {
    return Shown(window, list).rows;
  }
  int Choice(HWND window, int list) { return Shown(window, list).choice; }
  std::string Text(HWND window, int control) { return Shown(window, control).text; }
  int Opened() {
    std::scoped_lock lock(mutex_);
    return opened_;
  }

  // The next boxes press these buttons, in turn; a box with none left presses its default.
  static void Script(std::vector<unsigned> buttons) {
    std::scoped_lock lock(boxes_mutex_);
    answers_ = std::move(buttons);
  }
  // The texts of the boxes shown since the last call.
  static std::vector<std::string> Boxes() {
    std::scoped_lock lock(boxes_mutex_);
    return std::exchange(boxes_, {});
  }

  void Opened(runtime::WindowView view) override {
    std::scoped_lock lock(mutex_);
    ++opened_;
    for (const runtime::ControlView& c : view.controls) {
      shown_[{view.window, c.number}] = {c.screen, c.generation, c.rows, c.rows_generation,
                                         c.choice};
    }
  }
  void Changed(HWND window, runtime::ControlChange change) override {
    std::scoped_lock lock(mutex_);
    Control& c = shown_[{window, change.control}];
    switch (change.what) {
      case runtime::ControlChange::What::Text:
        c.text = change.text;
        c.generation = change.generation;
        break;
      case runtime::ControlChange::What::Rows:
        c.rows = change.rows;
        c.rows_generation = change.generation;
        c.choice = change.number;
        break;
      case runtime::ControlChange::What::Choice:
        c.choice = change.number;
        break;
      default:
        break;
    }
  }
  void Closed(HWND) override {}
  RECT WorkArea() override { return {0, 0, 1024, 768}; }

 private:
  struct Control {
    std::string text;
    unsigned generation = 0;
    std::vector<std::vector<std::string>> rows;
    unsigned rows_generation = 0;
    int choice = 0;
  };

  Control Shown(HWND window, int control) {
    std::scoped_lock lock(mutex_);
    return shown_[{window, control}];
  }

  static unsigned Answer(const runtime::MessageBoxRequest& request) {
    std::scoped_lock lock(boxes_mutex_);
    boxes_.emplace_back(request.text);
    if (answers_.empty()) return request.default_button;
    unsigned button = answers_.front();
    answers_.erase(answers_.begin());
    return button;
  }

  std::mutex mutex_;
  std::map<std::pair<HWND, int>, Control> shown_;
  int opened_ = 0;
  static inline std::mutex boxes_mutex_;
  static inline std::vector<unsigned> answers_;
  static inline std::vector<std::string> boxes_;
};

}  // namespace appkit_testing
