// The functions behind cef_execute_process, cef_initialize, cef_get_exit_code, cef_shutdown and
// cef_version_info. The browser side over WebKit installs its own at start-up; until then (and
// in a process without it) they answer as a process without a browser engine. Tests install
// fakes and put the previous set back.
#pragma once

#include "platform/cef/include/cef_process.h"

namespace cef_impl {

struct ProcessFunctions {
  int (*execute_process)(const cef_main_args_t* args, cef_app_t* application) = nullptr;
  int (*initialize)(const cef_main_args_t* args, const cef_settings_t* settings,
                    cef_app_t* application) = nullptr;
  int (*get_exit_code)() = nullptr;
  void (*shutdown)() = nullptr;
  // Entries 4 to 7 only: the engine's version. Entries 0 to 3 are this layer's own.
  int (*engine_version)(int entry) = nullptr;
};

// The functions called from now on (a member left empty answers as without an engine); answers
// the set installed before. Install before any thread calls the functions.
ProcessFunctions InstallProcessFunctions(const ProcessFunctions& functions);

}  // namespace cef_impl
