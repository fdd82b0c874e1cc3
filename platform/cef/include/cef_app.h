// Orvalt's CEF C API: the application object, which the library builds and hands to
// cef_execute_process and cef_initialize.
#pragma once

#include "platform/cef/include/cef_api_base.h"
#include "platform/cef/include/cef_api_process.h"
#include "platform/cef/include/cef_browser_process_handler.h"
#include "platform/cef/include/cef_render_process_handler.h"
#include "platform/cef/include/cef_scheme_registrar.h"

#ifdef __cplusplus
extern "C" {
#endif

// Not offered by this API: get_resource_bundle_handler answers NULL.
typedef struct _cef_resource_bundle_handler_t cef_resource_bundle_handler_t;

typedef struct _cef_app_t {
  cef_base_ref_counted_t base;
  // Before the switches are read. `process_type` is borrowed (NULL or empty for the browser
  // process); `command_line` carries one reference that the callee releases and may be changed
  // during the call only.
  void(CEF_CALLBACK* on_before_command_line_processing)(struct _cef_app_t* self,
                                                        const cef_string_t* process_type,
                                                        cef_command_line_t* command_line);
  // Once per process, before any browser exists; the registrar is valid during the call only.
  void(CEF_CALLBACK* on_register_custom_schemes)(struct _cef_app_t* self,
                                                 cef_scheme_registrar_t* registrar);
  cef_resource_bundle_handler_t*(CEF_CALLBACK* get_resource_bundle_handler)(
      struct _cef_app_t* self);
  // Each answer carries one reference, or is NULL.
  cef_browser_process_handler_t*(CEF_CALLBACK* get_browser_process_handler)(
      struct _cef_app_t* self);
  cef_render_process_handler_t*(CEF_CALLBACK* get_render_process_handler)(
      struct _cef_app_t* self);
} cef_app_t;

#ifdef __cplusplus
}
#endif
