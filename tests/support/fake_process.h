// The process functions of the C API for tests: installed for the object's life, they count
// their calls and keep the application reference the way the browser side does (execute-process
// releases it at once, initialise keeps it until shut-down).
#pragma once

#include <atomic>
#include <functional>

#include "platform/cef/include/cef_app.h"
#include "platform/cef/process_functions.h"
#include "platform/cef/ref_counted.h"

class FakeProcess {
 public:
  FakeProcess();
  ~FakeProcess();
  static FakeProcess& Current();

  int execute_answer = -1;
  int initialize_answer = 1;
  int exit_code = 0;
  // Runs inside cef_initialize, before it answers.
  std::function<void(cef_app_t* application)> during_initialize;

  std::atomic<int> executes{0};
  std::atomic<int> initializes{0};
  std::atomic<int> shutdowns{0};
  const cef_settings_t* settings = nullptr;
  // What get_browser_process_handler answered at shut-down (each answer released).
  bool handler_after_shutdown = true;
  cef_impl::Ref<cef_app_t> kept;

 private:
  cef_impl::ProcessFunctions previous_;
};
