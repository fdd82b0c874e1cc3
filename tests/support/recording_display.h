// A display that keeps what the runtime told it, installed for one test.
#pragma once

#include <mutex>
#include <vector>

#include "platform/runtime/window_display.h"

namespace testing_support {

class RecordingDisplay : public runtime::WindowDisplay {
 public:
  // Installs itself for the runtime. The destructor sets null rather than an earlier display, so
  // two of these must not overlap.
  RecordingDisplay() { runtime::SetWindowDisplay(this); }
  ~RecordingDisplay() override { runtime::SetWindowDisplay(nullptr); }

  void Opened(runtime::WindowView view) override {
    std::scoped_lock lock(mutex_);
    views_.push_back(std::move(view));
  }
  // The window handle is dropped, so changes from several windows end up in one list.
  void Changed(HWND, runtime::ControlChange change) override {
    std::scoped_lock lock(mutex_);
    changes_.push_back(std::move(change));
  }
  void Closed(HWND) override {}
  // A fixed area keeps positions independent of the machine.
  RECT WorkArea() override { return {0, 0, 800, 600}; }

  // Copies the matches in order of arrival.
  std::vector<runtime::ControlChange> Changes(runtime::ControlChange::What what, int control) {
    std::scoped_lock lock(mutex_);
    std::vector<runtime::ControlChange> found;
    for (const runtime::ControlChange& c : changes_) {
      if (c.what == what && c.control == control) found.push_back(c);
    }
    return found;
  }
  // The view as last opened, without later changes; a default one if no window opened.
  runtime::WindowView LastView() {
    std::scoped_lock lock(mutex_);
    return views_.empty() ? runtime::WindowView{} : views_.back();
  }

 private:
  std::mutex mutex_;
  std::vector<runtime::WindowView> views_;
  std::vector<runtime::ControlChange> changes_;
};

}  // namespace testing_support
