// The response to a request: status, MIME type, charset, headers, address. A response a
// callback receives only to read is read-only; changes are then refused.
#pragma once

#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_string_map.h"
#include "platform/cef/include/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

// A network error number; 0 for none, negative for a failure.
typedef int cef_errorcode_t;

// The error numbers this API reports.
enum {
  // Zero is the only value here that is not negative, so one int can carry either a byte count or
  // a failure: a resource read callback's cont(512) reports 512 bytes, cont(-6) reports
  // ERR_FILE_NOT_FOUND.
  ERR_NONE = 0,
  // Each value is spelled out because the numbers descend with gaps; an entry added here without
  // one would count upwards and become -1.
  ERR_FAILED = -2,
  ERR_ABORTED = -3,
  ERR_INVALID_ARGUMENT = -4,
  ERR_FILE_NOT_FOUND = -6,
  ERR_TIMED_OUT = -7,
  ERR_ACCESS_DENIED = -10,
  ERR_BLOCKED_BY_CLIENT = -20,
  ERR_BLOCKED_BY_RESPONSE = -27,
  ERR_CONNECTION_CLOSED = -100,
  ERR_CONNECTION_RESET = -101,
  ERR_CONNECTION_REFUSED = -102,
  ERR_CONNECTION_FAILED = -104,
  ERR_NAME_NOT_RESOLVED = -105,
  ERR_INTERNET_DISCONNECTED = -106,
  ERR_SSL_PROTOCOL_ERROR = -107,
  ERR_ADDRESS_UNREACHABLE = -109,
  // Certificate failures take numbers in the -200s, apart from the connection failures in the
  // -100s.
  ERR_CERT_COMMON_NAME_INVALID = -200,
  ERR_CERT_DATE_INVALID = -201,
  ERR_CERT_AUTHORITY_INVALID = -202,
  ERR_CERT_INVALID = -207,
  ERR_INVALID_URL = -300,
  ERR_DISALLOWED_URL_SCHEME = -301,
  ERR_UNKNOWN_URL_SCHEME = -302,
  ERR_TOO_MANY_REDIRECTS = -310,
  ERR_UNSAFE_PORT = -312,
  ERR_INVALID_RESPONSE = -320,
  ERR_EMPTY_RESPONSE = -324,
  ERR_CACHE_MISS = -400,
  ERR_INSECURE_RESPONSE = -501,
};

// List order is the structure's layout, so inserting or moving an entry shifts every later pointer
// for code already compiled against it. The setters answer void, so a refused change goes
// unreported; ask is_read_only first. The header map is passed by handle, so get_header_map needs
// one the caller has already allocated.
#define CEF_RESPONSE_MEMBERS(M, T)                                                    \
  M(T, int, is_read_only)                                                             \
  M(T, cef_errorcode_t, get_error)                                                    \
  M(T, void, set_error, cef_errorcode_t error)                                        \
  M(T, int, get_status)                                                               \
  M(T, void, set_status, int status)                                                  \
  M(T, cef_string_userfree_t, get_status_text)                                        \
  M(T, void, set_status_text, const cef_string_t* status_text)                        \
  M(T, cef_string_userfree_t, get_mime_type)                                          \
  M(T, void, set_mime_type, const cef_string_t* mime_type)                            \
  M(T, cef_string_userfree_t, get_charset)                                            \
  M(T, void, set_charset, const cef_string_t* charset)                                \
  M(T, cef_string_userfree_t, get_header_by_name, const cef_string_t* name)           \
  M(T, void, set_header_by_name, const cef_string_t* name, const cef_string_t* value, \
    int overwrite)                                                                    \
  M(T, void, get_header_map, cef_string_multimap_t header_map)                        \
  M(T, void, set_header_map, cef_string_multimap_t header_map)                        \
  M(T, cef_string_userfree_t, get_url)                                                \
  M(T, void, set_url, const cef_string_t* url)
// Each entry becomes a function pointer taking the structure first: get_status turns into int
// get_status(self), and set_status into void set_status(self, int status).
CEF_TABLE(_cef_response_t, cef_response_t, CEF_RESPONSE_MEMBERS)

// A new response (status 0, no headers) with one reference.
cef_response_t* cef_response_create(void);

#ifdef __cplusplus
}
#endif
