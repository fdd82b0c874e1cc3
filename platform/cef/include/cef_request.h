// An HTTP request as CEF hands it to the program or loads it for the program: address, method,
// referrer, headers (a multimap, names as given), body (post data of byte or file elements),
// flags and identity. A request a callback receives may be read-only; changes are then refused.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  REFERRER_POLICY_DEFAULT = 0,
  REFERRER_POLICY_NO_REFERRER = 6,
} cef_referrer_policy_t;

typedef enum {
  RT_MAIN_FRAME = 0,
  RT_SUB_FRAME,
  RT_STYLESHEET,
  RT_SCRIPT,
  RT_IMAGE,
  RT_FONT_RESOURCE,
  RT_SUB_RESOURCE,
  RT_OBJECT,
  RT_MEDIA,
  RT_WORKER,
  RT_SHARED_WORKER,
  RT_PREFETCH,
  RT_FAVICON,
  RT_XHR,
  RT_PING,
  RT_SERVICE_WORKER,
  RT_CSP_REPORT,
  RT_PLUGIN_RESOURCE,
} cef_resource_type_t;

typedef enum {
  TT_LINK = 0,
  TT_EXPLICIT = 1,
  TT_AUTO_SUBFRAME = 3,
  TT_MANUAL_SUBFRAME = 4,
  TT_FORM_SUBMIT = 7,
  TT_RELOAD = 8,
} cef_transition_type_t;

// Flags of set_flags / get_flags.
enum {
  UR_FLAG_NONE = 0,
  UR_FLAG_SKIP_CACHE = 1 << 0,
  UR_FLAG_ONLY_FROM_CACHE = 1 << 1,
  UR_FLAG_DISABLE_CACHE = 1 << 2,
  UR_FLAG_ALLOW_STORED_CREDENTIALS = 1 << 3,
  UR_FLAG_REPORT_UPLOAD_PROGRESS = 1 << 4,
  UR_FLAG_NO_DOWNLOAD_DATA = 1 << 5,
  UR_FLAG_NO_RETRY_ON_5XX = 1 << 6,
  UR_FLAG_STOP_ON_REDIRECT = 1 << 7,
};

typedef enum {
  PDE_TYPE_EMPTY = 0,
  PDE_TYPE_BYTES,
  PDE_TYPE_FILE,
} cef_postdataelement_type_t;

// One part of a body: bytes or a file.
#define CEF_POST_DATA_ELEMENT_MEMBERS(M, T)                      \
  M(T, int, is_read_only)                                        \
  M(T, void, set_to_empty)                                       \
  M(T, void, set_to_file, const cef_string_t* file_name)         \
  /* Copies `size` bytes. */                                     \
  M(T, void, set_to_bytes, size_t size, const void* bytes)       \
  M(T, cef_postdataelement_type_t, get_type)                     \
  M(T, cef_string_userfree_t, get_file)                          \
  M(T, size_t, get_bytes_count)                                  \
  /* Copies up to `size` bytes into `bytes`; answers how many. */ \
  M(T, size_t, get_bytes, size_t size, void* bytes)
CEF_TABLE(_cef_post_data_element_t, cef_post_data_element_t, CEF_POST_DATA_ELEMENT_MEMBERS)

// A request body: its elements in order.
#define CEF_POST_DATA_MEMBERS(M, T)                                                   \
  M(T, int, is_read_only)                                                             \
  /* Whether elements were left out because they cannot be represented. */           \
  M(T, int, has_excluded_elements)                                                    \
  M(T, size_t, get_element_count)                                                     \
  /* Fills up to *elements_count entries, each with a reference, and sets the count \
     to the number filled. */                                                         \
  M(T, void, get_elements, size_t* elements_count, cef_post_data_element_t** elements) \
  M(T, int, remove_element, cef_post_data_element_t* element)                         \
  M(T, int, add_element, cef_post_data_element_t* element)                            \
  M(T, void, remove_elements)
CEF_TABLE(_cef_post_data_t, cef_post_data_t, CEF_POST_DATA_MEMBERS)

#define CEF_REQUEST_MEMBERS(M, T)                                                        \
  M(T, int, is_read_only)                                                                \
  M(T, cef_string_userfree_t, get_url)                                                   \
  M(T, void, set_url, const cef_string_t* url)                                           \
  M(T, cef_string_userfree_t, get_method)                                                \
  M(T, void, set_method, const cef_string_t* method)                                     \
  M(T, void, set_referrer, const cef_string_t* referrer_url, cef_referrer_policy_t policy) \
  M(T, cef_string_userfree_t, get_referrer_url)                                          \
  M(T, cef_referrer_policy_t, get_referrer_policy)                                       \
  M(T, cef_post_data_t*, get_post_data)                                                  \
  M(T, void, set_post_data, cef_post_data_t* post_data)                                  \
  /* Appends every header to the map, in request order. */                               \
  M(T, void, get_header_map, cef_string_multimap_t header_map)                           \
  /* Replaces every header by the map's entries. */                                      \
  M(T, void, set_header_map, cef_string_multimap_t header_map)                           \
  M(T, cef_string_userfree_t, get_header_by_name, const cef_string_t* name)              \
  M(T, void, set_header_by_name, const cef_string_t* name, const cef_string_t* value,   \
    int overwrite)                                                                       \
  M(T, void, set, const cef_string_t* url, const cef_string_t* method,                  \
    cef_post_data_t* post_data, cef_string_multimap_t header_map)                        \
  M(T, int, get_flags)                                                                   \
  M(T, void, set_flags, int flags)                                                       \
  M(T, cef_string_userfree_t, get_first_party_for_cookies)                               \
  M(T, void, set_first_party_for_cookies, const cef_string_t* url)                       \
  M(T, cef_resource_type_t, get_resource_type)                                           \
  M(T, cef_transition_type_t, get_transition_type)                                       \
  /* Unique within the process; 0 for a request not yet sent. */                         \
  M(T, uint64_t, get_identifier)
CEF_TABLE(_cef_request_t, cef_request_t, CEF_REQUEST_MEMBERS)

// Creators: each result carries one reference. A new request is a GET with no headers and no
// body; new post data has no elements; a new element is empty.
cef_request_t* cef_request_create(void);
cef_post_data_t* cef_post_data_create(void);
cef_post_data_element_t* cef_post_data_element_create(void);

#ifdef __cplusplus
}
#endif
