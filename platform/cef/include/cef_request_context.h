// A request context: the cookies, cache, credentials, preferences and scheme handlers that a
// group of browsers shares. Its first five members read and write preferences.
#pragma once

#include "platform/cef/include/cef_api_values.h"
#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Defined with the parts that use them.
typedef struct _cef_request_context_handler_t cef_request_context_handler_t;
// These names are declared without their contents, which is enough because the members below only
// pass pointers to them. Code that reads a member of one needs the header that defines it.
typedef struct _cef_cookie_manager_t cef_cookie_manager_t;
typedef struct _cef_scheme_handler_factory_t cef_scheme_handler_factory_t;
typedef struct _cef_resolve_callback_t cef_resolve_callback_t;
typedef struct _cef_media_router_t cef_media_router_t;

// Both names are plain int, so the compiler cannot tell a content type from a setting value.
// Swapping the last two arguments of set_content_setting compiles without complaint, and so does a
// number that is no valid setting.
typedef int cef_content_setting_types_t;
typedef int cef_content_setting_values_t;

// The choice passed to set_color_scheme and answered by get_color_scheme_mode and
// get_color_scheme_variant. System is 0, light 1 and dark 2, so a zeroed variable means following
// the system.
typedef enum {
  CEF_COLOR_VARIANT_SYSTEM = 0,
  CEF_COLOR_VARIANT_LIGHT,
  CEF_COLOR_VARIANT_DARK,
} cef_color_variant_t;

// Members that return void and take a callback, such as close_all_connections, report their end
// only through it; the return of the call does not mean the work is finished. The website and
// content settings share one key, requesting address, top-level address and content type, but the
// first carries a value object and the second a plain int. String results of type
// cef_string_userfree_t belong to the caller, who frees them.
#define CEF_REQUEST_CONTEXT_MEMBERS(M, T)                                                    \
  M(T, int, has_preference, const cef_string_t* name)                                        \
  M(T, cef_value_t*, get_preference, const cef_string_t* name)                               \
  M(T, cef_dictionary_value_t*, get_all_preferences, int include_defaults)                   \
  M(T, int, can_set_preference, const cef_string_t* name)                                    \
  /* `value` NULL resets the preference; a failure is described in `error`. */               \
  M(T, int, set_preference, const cef_string_t* name, cef_value_t* value, cef_string_t* error) \
  M(T, int, is_same, struct T* other)                                                        \
  M(T, int, is_sharing_with, struct T* other)                                                \
  M(T, int, is_global)                                                                       \
  M(T, cef_request_context_handler_t*, get_handler)                                          \
  M(T, cef_string_userfree_t, get_cache_path)                                                \
  M(T, cef_cookie_manager_t*, get_cookie_manager, cef_completion_callback_t* callback)       \
  /* `domain_name` NULL: every domain; `factory` NULL removes the registration. */           \
  M(T, int, register_scheme_handler_factory, const cef_string_t* scheme_name,               \
    const cef_string_t* domain_name, cef_scheme_handler_factory_t* factory)                  \
  M(T, int, clear_scheme_handler_factories)                                                  \
  M(T, void, clear_certificate_exceptions, cef_completion_callback_t* callback)              \
  /* Forgets stored HTTP credentials; `callback` (may be NULL) hears when it is done. */     \
  M(T, void, clear_http_auth_credentials, cef_completion_callback_t* callback)               \
  M(T, void, close_all_connections, cef_completion_callback_t* callback)                     \
  M(T, void, resolve_host, const cef_string_t* origin, cef_resolve_callback_t* callback)     \
  M(T, cef_media_router_t*, get_media_router, cef_completion_callback_t* callback)           \
  M(T, cef_value_t*, get_website_setting, const cef_string_t* requesting_url,               \
    const cef_string_t* top_level_url, cef_content_setting_types_t content_type)             \
  M(T, void, set_website_setting, const cef_string_t* requesting_url,                       \
    const cef_string_t* top_level_url, cef_content_setting_types_t content_type,             \
    cef_value_t* value)                                                                      \
  M(T, cef_content_setting_values_t, get_content_setting, const cef_string_t* requesting_url, \
    const cef_string_t* top_level_url, cef_content_setting_types_t content_type)             \
  M(T, void, set_content_setting, const cef_string_t* requesting_url,                       \
    const cef_string_t* top_level_url, cef_content_setting_types_t content_type,             \
    cef_content_setting_values_t value)                                                      \
  M(T, void, set_color_scheme, cef_color_variant_t variant, cef_color_t user_color)          \
  M(T, cef_color_variant_t, get_color_scheme_mode)                                           \
  M(T, cef_color_t, get_color_scheme_color)                                                  \
  M(T, cef_color_variant_t, get_color_scheme_variant)
// T becomes the struct tag, which is what makes the `other` argument of is_same and
// is_sharing_with a request context. The preference members come first in the list, and their
// place in the result follows from that, so new entries should not go before them.
CEF_TABLE(_cef_request_context_t, cef_request_context_t, CEF_REQUEST_CONTEXT_MEMBERS)

#ifdef __cplusplus
}
#endif
