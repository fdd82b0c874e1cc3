// The response to a request: status, MIME type, charset, headers, address. A response a
// callback receives only to read is read-only; changes are then refused.
#pragma once

#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// A network error number; 0 for none, negative for a failure.
typedef int cef_errorcode_t;

#define CEF_RESPONSE_MEMBERS(M, T)                                                       \
  M(T, int, is_read_only)                                                                \
  M(T, cef_errorcode_t, get_error)                                                       \
  M(T, void, set_error, cef_errorcode_t error)                                           \
  M(T, int, get_status)                                                                  \
  M(T, void, set_status, int status)                                                     \
  M(T, cef_string_userfree_t, get_status_text)                                           \
  M(T, void, set_status_text, const cef_string_t* status_text)                           \
  M(T, cef_string_userfree_t, get_mime_type)                                             \
  M(T, void, set_mime_type, const cef_string_t* mime_type)                               \
  M(T, cef_string_userfree_t, get_charset)                                               \
  M(T, void, set_charset, const cef_string_t* charset)                                   \
  M(T, cef_string_userfree_t, get_header_by_name, const cef_string_t* name)              \
  M(T, void, set_header_by_name, const cef_string_t* name, const cef_string_t* value,   \
    int overwrite)                                                                       \
  M(T, void, get_header_map, cef_string_multimap_t header_map)                           \
  M(T, void, set_header_map, cef_string_multimap_t header_map)                           \
  M(T, cef_string_userfree_t, get_url)                                                   \
  M(T, void, set_url, const cef_string_t* url)
CEF_TABLE(_cef_response_t, cef_response_t, CEF_RESPONSE_MEMBERS)

#ifdef __cplusplus
}
#endif
