// The process functions of the C API, forwarding to the installed set.
#include "platform/cef/include/cef_app.h"
#include "platform/cef/installed_functions.h"
#include "platform/cef/process_functions.h"

namespace {

// One set for the whole process, shared by the functions below.
cef_impl::InstalledFunctions<cef_impl::ProcessFunctions> installed;

// Returns the set by value, so a function tests and calls the same pointer even if another set is
// installed in between.
cef_impl::ProcessFunctions Installed() { return installed.Get(); }

// Without an engine the application is not kept: its reference goes back at once.
void ReleaseApplication(cef_app_t* application) {
  if (application != nullptr) application->base.release(&application->base);
}

}  // namespace

namespace cef_impl {

ProcessFunctions InstallProcessFunctions(const ProcessFunctions& functions) {
  return installed.Replace(functions);
}

}  // namespace cef_impl

int cef_execute_process(const cef_main_args_t* args, cef_app_t* application, void*) {
  cef_impl::ProcessFunctions functions = Installed();
  // The installed function takes over the application's reference, so this path must return before
  // ReleaseApplication, or the reference would go back twice.
  if (functions.execute_process != nullptr) return functions.execute_process(args, application);
  ReleaseApplication(application);
  // In the CEF API, -1 means this is the browser process and the caller should carry on.
  return -1;
}

int cef_initialize(const cef_main_args_t* args, const cef_settings_t* settings,
                   cef_app_t* application, void*) {
  cef_impl::ProcessFunctions functions = Installed();
  if (functions.initialize != nullptr) return functions.initialize(args, settings, application);
  ReleaseApplication(application);
  // Zero reports that initialization failed.
  return 0;
}

int cef_get_exit_code(void) {
  cef_impl::ProcessFunctions functions = Installed();
  return functions.get_exit_code != nullptr ? functions.get_exit_code() : 0;
}

void cef_shutdown(void) {
  cef_impl::ProcessFunctions functions = Installed();
  if (functions.shutdown != nullptr) functions.shutdown();
}

int cef_version_info(int entry) {
  static constexpr int kLayer[] = {CEF_VERSION_MAJOR, CEF_VERSION_MINOR, CEF_VERSION_PATCH,
                                   CEF_COMMIT_NUMBER};
  // Entry 2 gives CEF_VERSION_PATCH even without an engine. Entry 5 is passed on unshifted and
  // gives 0 when no engine is installed; -1 and 8 give 0 at once.
  if (entry >= 0 && entry < 4) return kLayer[entry];
  if (entry < 0 || entry > 7) return 0;
  cef_impl::ProcessFunctions functions = Installed();
  return functions.engine_version != nullptr ? functions.engine_version(entry) : 0;
}
