// A browser control that writes down the answers its asynchronous requests get (zoom queries,
// visited texts, PDF prints, finds, completions) and what its page reports (loads, titles), with their ids,
// for tests that ask and then wait. Every other event keeps the control's default.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "browser/control/cef_class.h"

namespace control_test {

struct Answer {
  // "level", "can zoom", "visit", "pdf", "find", "completed", "loaded", "title"
  std::string event = {};
  std::int32_t id = 0;     // the callback id (the find's identifier)
  std::int32_t type = 0;   // the zoom task's type
  double level = 0;        // a zoom level
  std::int32_t value = 0;  // can zoom, the print's success, the find's count
  std::int32_t active = 0; // the find's current match
  std::string text = {};   // the visited text, the printed file, the title
};

class AnsweringControl : public CEF_Class {
 public:
  void OnGetZoomLevel(CEF_EA_GetZoomLevelEventArgsClass& args) override {
    Add({.event = "level", .id = args.CallbackId, .type = args.ZoomTaskType,
         .level = args.ZoomLevel});
  }
  void OnCanZoom(CEF_EA_CanZoomEventArgsClass& args) override {
    Add({.event = "can zoom", .id = args.CallbackId, .type = args.ZoomTaskType,
         .value = args.CanZoom});
  }
  void Done(CEF_EA_VisitEventArgsClass& args) override {
    Add({.event = "visit", .id = args.CallbackId, .text = args.ZqBuffer.GetValue()});
  }
  void OnPDFPrintFinished(CEF_EA_PDFPrintFinishedEventArgsClass& args) override {
    Add({.event = "pdf", .id = args.CallbackId, .value = args.PrintOk, .text = args.Path.GetValue()});
  }
  void OnFindResult(CEF_EA_FindResultEventArgsClass& args) override {
    if (args.FinalUpdate == 0) return;
    Add({.event = "find", .id = args.Identifier, .value = args.Count,
         .active = args.ActiveMatchOrdinal});
  }
  void OnClearAuthCredentials(CEF_EA_CompletedCallbackEventArgsClass& args) override {
    Add({.event = "completed", .id = args.CallbackId});
  }
  void OnLoaded() override { Add({.event = "loaded"}); }
  void OnTitleChange(CEF_EA_TitleChangeEventArgsClass& args) override {
    CEF_Class::OnTitleChange(args);
    Add({.event = "title", .text = args.GetTitle()});
  }

  std::vector<Answer> Answers() {
    std::scoped_lock lock(mutex_);
    return answers_;
  }
  std::vector<Answer> Of(const std::string& event) {
    std::vector<Answer> found;
    for (const Answer& answer : Answers()) {
      if (answer.event == event) found.push_back(answer);
    }
    return found;
  }
  // Waits (a bounded time) until `count` answers of `event` came; answers whether they did.
  bool WaitFor(const std::string& event, std::size_t count = 1) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      if (Of(event).size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Clear() {
    std::scoped_lock lock(mutex_);
    answers_.clear();
  }

 private:
  void Add(Answer answer) {
    std::scoped_lock lock(mutex_);
    answers_.push_back(std::move(answer));
  }
  std::mutex mutex_;
  std::vector<Answer> answers_;
};

}  // namespace control_test
