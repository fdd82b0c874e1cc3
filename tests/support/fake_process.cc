/*
 * Stands in for the process-level C API calls by installing captureless functions that reach the
 * live FakeProcess through one file-wide pointer. Construct it before the code under test calls
 * these functions, and keep only one alive at a time, because destruction clears that pointer.
 */
#include "tests/support/fake_process.h"

namespace {

FakeProcess* current = nullptr;

}  // namespace

FakeProcess::FakeProcess() {
  current = this;
  cef_impl::ProcessFunctions f;
  f.execute_process = [](const cef_main_args_t*, cef_app_t* application) {
    cef_impl::Ref<cef_app_t>::Adopt(application);
    Current().executes++;
    return Current().execute_answer;
  };
  f.initialize = [](const cef_main_args_t*, const cef_settings_t* settings,
                    cef_app_t* application) {
    FakeProcess& fake = Current();
    fake.initializes++;
    fake.settings = settings;
    // Held during the hook; on a zero answer the reference is released on return, otherwise it
    // moves to kept.
    auto app = cef_impl::Ref<cef_app_t>::Adopt(application);
    if (fake.during_initialize) fake.during_initialize(application);
    if (fake.initialize_answer != 0) fake.kept = std::move(app);
    return fake.initialize_answer;
  };
  f.get_exit_code = [] { return Current().exit_code; };
  f.shutdown = [] {
    FakeProcess& fake = Current();
    fake.shutdowns++;
    // The handler is asked for while kept still holds the application, so the reference must be
    // dropped last.
    if (cef_app_t* app = fake.kept.get()) {
      auto handler = cef_impl::Ref<cef_browser_process_handler_t>::Adopt(
          app->get_browser_process_handler(app));
      fake.handler_after_shutdown = static_cast<bool>(handler);
    }
    fake.kept = {};
  };
  f.engine_version = [](int entry) { return entry * 10; };
  previous_ = cef_impl::InstallProcessFunctions(f);
}

FakeProcess::~FakeProcess() {
  cef_impl::InstallProcessFunctions(previous_);
  current = nullptr;
}

FakeProcess& FakeProcess::Current() { return *current; }
