// Orvalt's CEF C API: the application object, which the library builds and hands to
// cef_execute_process and cef_initialize.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/include/cef_browser_process_handler.h"
#include "platform/cef/include/cef_render_process_handler.h"
#include "platform/cef/include/cef_scheme_registrar.h"
#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_command_line.h"

#ifdef __cplusplus
extern "C" {
#endif

// Not offered by this API: get_resource_bundle_handler answers NULL.
typedef struct _cef_resource_bundle_handler_t cef_resource_bundle_handler_t;

#define CEF_APP_MEMBERS(M, T)                                                                   \
  /* Before the switches are read. `process_type` is borrowed (NULL or empty for the browser */ \
  /* process); `command_line` carries one reference that the callee releases and may be */      \
  /* changed during the call only. */                                                           \
  M(T, void, on_before_command_line_processing, const cef_string_t* process_type,               \
    cef_command_line_t* command_line)                                                           \
  /* Once per process, before any browser exists; the registrar is valid during the call */     \
  /* only. */                                                                                   \
  M(T, void, on_register_custom_schemes, cef_scheme_registrar_t* registrar)                     \
  M(T, cef_resource_bundle_handler_t*, get_resource_bundle_handler)                             \
  /* Each answer carries one reference, or is NULL. */                                          \
  M(T, cef_browser_process_handler_t*, get_browser_process_handler)                             \
  M(T, cef_render_process_handler_t*, get_render_process_handler)
CEF_TABLE(_cef_app_t, cef_app_t, CEF_APP_MEMBERS)

#ifdef __cplusplus
}
#endif
