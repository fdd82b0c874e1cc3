// Orvalt's CEF C API: the browser-process handler, which the library builds; the application
// object answers it to get_browser_process_handler.
#pragma once

#include <stdint.h>

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/include/cef_preference.h"
#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_command_line.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_client_t cef_client_t;
typedef struct _cef_request_context_handler_t cef_request_context_handler_t;

// Command lines carry one reference that the callee releases; strings are borrowed.
#define CEF_BROWSER_PROCESS_HANDLER_MEMBERS(M, T)                                               \
  /* The registrar is valid during the call only. */                                            \
  M(T, void, on_register_custom_preferences, cef_preferences_type_t type,                       \
    cef_preference_registrar_t* registrar)                                                      \
  /* On the UI thread, once the browser side runs. */                                           \
  M(T, void, on_context_initialized)                                                            \
  M(T, void, on_before_child_process_launch, cef_command_line_t* command_line)                  \
  /* A second start of the program with the same cache folder; non-zero when it was handled. */ \
  M(T, int, on_already_running_app_relaunch, cef_command_line_t* command_line,                  \
    const cef_string_t* current_directory)                                                      \
  M(T, void, on_schedule_message_pump_work, int64_t delay_ms)                                   \
  /* NULL members: no default client and no default request-context handler. */                 \
  M(T, cef_client_t*, get_default_client)                                                       \
  M(T, cef_request_context_handler_t*, get_default_request_context_handler)
CEF_TABLE(_cef_browser_process_handler_t, cef_browser_process_handler_t,
          CEF_BROWSER_PROCESS_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
