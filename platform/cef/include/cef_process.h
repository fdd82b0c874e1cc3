// Orvalt's CEF C API: the process's start-up and shut-down and the layer's version.
//
// In the program, WebKit starts its own web processes, so `cef_execute_process` answers -1 and
// the program goes on to `cef_initialize`. `cef_initialize` may be called from any thread and
// runs once; `cef_shutdown` may be called from another thread. Until the browser side is
// installed (platform/cef/process_functions.h) the functions answer as a process without a
// browser engine: execute-process -1, initialise 0.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

// The process's main arguments, as main() received them.
typedef struct _cef_main_args_t {
  int argc;
  char** argv;
} cef_main_args_t;

// The application object (cef_app.h) and the process settings record (cef_settings.h).
typedef struct _cef_app_t cef_app_t;
typedef struct _cef_settings_t cef_settings_t;

// Entries 0 to 3 of cef_version_info: this layer's version. Entries 4 to 7 are the version of
// the browser engine behind it (0 when there is none).
#define CEF_VERSION_MAJOR 1
#define CEF_VERSION_MINOR 0
#define CEF_VERSION_PATCH 0
#define CEF_COMMIT_NUMBER 0

// -1 in the program; the exit code when this process was started as a sub-process and has
// finished. `application` (may be NULL) carries one reference that the call releases.
// `windows_sandbox_info` is not used (NULL).
int cef_execute_process(const cef_main_args_t* args, cef_app_t* application,
                        void* windows_sandbox_info);
// 1 when the browser side is running. The settings are copied; `application` carries one
// reference that the browser side keeps until cef_shutdown (or releases at once on failure).
int cef_initialize(const cef_main_args_t* args, const cef_settings_t* settings,
                   cef_app_t* application, void* windows_sandbox_info);
// The exit code of a failed cef_initialize.
int cef_get_exit_code(void);
// Closes what is left and stops the browser side; nothing happens when it is not running.
void cef_shutdown(void);
// Entry 0 to 7 of the version (above); 0 for any other entry.
int cef_version_info(int entry);

#ifdef __cplusplus
}
#endif
