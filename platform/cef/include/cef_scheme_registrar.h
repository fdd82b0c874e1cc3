// Orvalt's CEF C API: the registrar of custom URL schemes, valid only during
// cef_app_t.on_register_custom_schemes.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

// Options of a custom scheme; they add up.
typedef enum {
  CEF_SCHEME_OPTION_NONE = 0,
  CEF_SCHEME_OPTION_STANDARD = 1,  // host and path like http
  CEF_SCHEME_OPTION_LOCAL = 2,     // treated like file:
  CEF_SCHEME_OPTION_DISPLAY_ISOLATED = 4,
  CEF_SCHEME_OPTION_SECURE = 8,  // treated like https
  CEF_SCHEME_OPTION_CORS_ENABLED = 16,
} cef_scheme_options_t;

typedef struct _cef_scheme_registrar_t {
  cef_base_scoped_t base;
  // The name is lower case; 0 when it is refused (registered already, or a built-in scheme).
  int(CEF_CALLBACK* add_custom_scheme)(struct _cef_scheme_registrar_t* self,
                                       const cef_string_t* scheme_name, int options);
} cef_scheme_registrar_t;

#ifdef __cplusplus
}
#endif
