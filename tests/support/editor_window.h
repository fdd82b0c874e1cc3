// A window procedure with editor controls on regions side by side, run on a thread the runtime
// starts, as the program runs its editor windows: each editor is made when the procedure
// starts; once the window is open it is initialised on its region, loads its page and has its
// source bound. Every window event goes to each editor's TakeEvent first, then through the
// editor-window step: a completion while an editor is Dirty is held back and each editor asked
// to post EditorSavedEvent once its text has arrived; EditorSavedEvent replays the completion
// when no editor is Dirty any more. Completions that went through are counted. The browser side
// must be running with the page module.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "browser/control/editor_class.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_definition.h"
#include "platform/runtime/window_events.h"
#include "tests/support/procedure_thread.h"

namespace control_test {

template <typename Editor>
class EditorWindow {
 public:
  // Editor n (from 0) loads pages[n] (a file name for LoadFromDisk with options 0); `bind`
  // binds its source before the window runs.
  EditorWindow(std::vector<std::string> pages, std::function<void(Editor&, std::size_t)> bind)
      : thread_([this, pages = std::move(pages), bind = std::move(bind)] {
          Procedure(pages, bind);
        }) {
    opened_.get_future().wait();
  }
  ~EditorWindow() { Close(); }

  // Runs `task` on the window's thread with editor n.
  void Call(std::size_t n, const std::function<void(Editor&, runtime::Window&)>& task) {
    thread_.Call([&] {
      if (window_ != nullptr && n < editors_.size()) task(*editors_[n], *window_);
    });
  }
  int completions() const { return completions_.load(); }
  int held() const { return held_.load(); }
  bool Close() {
    if (thread_.Finished()) return true;
    thread_.Call([this] {
      if (window_ != nullptr) window_->Post(runtime::kEventCloseWindow);
    });
    return thread_.Join();
  }

 private:
  static runtime::WindowDefinition Definition(std::size_t editors) {
    runtime::WindowDefinition definition{.caption = "Editors",
                                         .at = {0, 0, 20 + 460 * static_cast<int>(editors), 560},
                                         .centered = false};
    for (std::size_t n = 0; n < editors; ++n) {
      definition.controls.push_back(
          runtime::Region("?CEFEDITCONTROL").At(8 + 460 * static_cast<int>(n), 8, 450, 540));
    }
    return definition;
  }

  int Take(runtime::Window& window) {
    for (std::unique_ptr<Editor>& editor : editors_) {
      if (editor->TakeEvent() != 0) return runtime::kAnswerConsumed;
    }
    auto dirty = [this] {
      for (std::unique_ptr<Editor>& editor : editors_) {
        if (editor->Dirty != 0) return true;
      }
      return false;
    };
    if (window.Event() == runtime::kEventCompleted) {
      if (dirty()) {
        for (std::unique_ptr<Editor>& editor : editors_) editor->SetThen(kThenSavedEvent);
        ++held_;
        return runtime::kAnswerConsumed;
      }
      ++completions_;
    } else if (window.Event() == EditorSavedEvent && !dirty()) {
      window.Post(runtime::kEventCompleted);
    }
    return runtime::kAnswerGoOn;
  }

  void Procedure(const std::vector<std::string>& pages,
                 const std::function<void(Editor&, std::size_t)>& bind) {
    for (std::size_t n = 0; n < pages.size(); ++n) editors_.push_back(std::make_unique<Editor>());
    runtime::Window window(Definition(pages.size()));
    window.Open();
    for (std::size_t n = 0; n < pages.size(); ++n) {
      editors_[n]->Init(static_cast<std::int32_t>(n + 1));
      editors_[n]->LoadFromDisk(pages[n], 0);
      bind(*editors_[n], n);
    }
    window_ = &window;
    opened_.set_value();
    window.Run([this](runtime::Window& w) { return Take(w); });
    for (std::unique_ptr<Editor>& editor : editors_) editor->Kill();
    window_ = nullptr;
    editors_.clear();
  }

  std::promise<void> opened_;
  std::vector<std::unique_ptr<Editor>> editors_;
  runtime::Window* window_ = nullptr;
  std::atomic<int> completions_{0};
  std::atomic<int> held_{0};
  testing_support::ProcedureThread thread_;
};

}  // namespace control_test
