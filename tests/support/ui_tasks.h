// Waiting for CEF's UI thread in tests: every task posted to it before the call has run once this
// returns (tasks run in order). False when the marker could not be posted or did not run in time.
#pragma once

#include <chrono>
#include <future>

#include "browser/core/task.h"
#include "platform/cef/include/cef_task.h"

namespace control_test {

inline bool DrainUiTasks() {
  struct Marker : CEF_TaskClass {
    std::promise<void> ran;
    void ExecuteTask() override { ran.set_value(); }
  };
  auto* marker = new Marker();
  std::future<void> ran = marker->ran.get_future();
  marker->SetDisposeOnFinalRelease(1);
  const bool posted = cef_post_task(TID_UI, marker->GetReference(1)) != 0;
  marker->release();
  return posted && ran.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

}  // namespace control_test
