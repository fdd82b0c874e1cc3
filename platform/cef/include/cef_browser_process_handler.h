// Orvalt's CEF C API: the browser-process handler, which the library builds; the application
// object answers it to get_browser_process_handler.
#pragma once

#include <stdint.h>

#include "platform/cef/include/cef_api_base.h"
#include "platform/cef/include/cef_api_process.h"
#include "platform/cef/include/cef_preference.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_client_t cef_client_t;
typedef struct _cef_request_context_handler_t cef_request_context_handler_t;

// Command lines carry one reference that the callee releases; strings are borrowed.
typedef struct _cef_browser_process_handler_t {
  cef_base_ref_counted_t base;
  // The registrar is valid during the call only.
  void(CEF_CALLBACK* on_register_custom_preferences)(
      struct _cef_browser_process_handler_t* self, cef_preferences_type_t type,
      cef_preference_registrar_t* registrar);
  // On the UI thread, once the browser side runs.
  void(CEF_CALLBACK* on_context_initialized)(struct _cef_browser_process_handler_t* self);
  void(CEF_CALLBACK* on_before_child_process_launch)(struct _cef_browser_process_handler_t* self,
                                                     cef_command_line_t* command_line);
  // A second start of the program with the same cache folder; non-zero when it was handled.
  int(CEF_CALLBACK* on_already_running_app_relaunch)(struct _cef_browser_process_handler_t* self,
                                                     cef_command_line_t* command_line,
                                                     const cef_string_t* current_directory);
  void(CEF_CALLBACK* on_schedule_message_pump_work)(struct _cef_browser_process_handler_t* self,
                                                    int64_t delay_ms);
  // NULL members: no default client and no default request-context handler.
  cef_client_t*(CEF_CALLBACK* get_default_client)(struct _cef_browser_process_handler_t* self);
  cef_request_context_handler_t*(CEF_CALLBACK* get_default_request_context_handler)(
      struct _cef_browser_process_handler_t* self);
} cef_browser_process_handler_t;

#ifdef __cplusplus
}
#endif
