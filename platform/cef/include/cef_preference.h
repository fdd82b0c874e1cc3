// Orvalt's CEF C API: the registrar of custom preferences, valid only during
// cef_browser_process_handler_t.on_register_custom_preferences.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_values.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  CEF_PREFERENCES_TYPE_GLOBAL = 0,
  CEF_PREFERENCES_TYPE_REQUEST_CONTEXT = 1,
} cef_preferences_type_t;

typedef struct _cef_preference_registrar_t {
  cef_base_scoped_t base;
  // `default_value` carries one reference that the call releases; 0 when the name is taken.
  int(CEF_CALLBACK* add_preference)(struct _cef_preference_registrar_t* self,
                                    const cef_string_t* name, cef_value_t* default_value);
} cef_preference_registrar_t;

#ifdef __cplusplus
}
#endif
