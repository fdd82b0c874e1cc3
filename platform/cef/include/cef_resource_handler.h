// A resource handler: the program's answer to one request (a custom scheme's, for instance),
// asked on the IO thread: open, the response headers, then the body in reads. The request,
// response and callback arguments carry one reference each.
#pragma once

#include <stdint.h>

#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/include/cef_response.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// Ends a skip answered later: the bytes skipped, or a negative error number.
#define CEF_RESOURCE_SKIP_CALLBACK_MEMBERS(M, T) M(T, void, cont, int64_t bytes_skipped)
CEF_TABLE(_cef_resource_skip_callback_t, cef_resource_skip_callback_t,
          CEF_RESOURCE_SKIP_CALLBACK_MEMBERS)

// Ends a read answered later: the bytes read, 0 at the end, or a negative error number.
#define CEF_RESOURCE_READ_CALLBACK_MEMBERS(M, T) M(T, void, cont, int bytes_read)
CEF_TABLE(_cef_resource_read_callback_t, cef_resource_read_callback_t,
          CEF_RESOURCE_READ_CALLBACK_MEMBERS)

#define CEF_RESOURCE_HANDLER_MEMBERS(M, T)                                                       \
  /* Non-zero with `*handle_request` set: answered now; non-zero with it clear: answered */      \
  /* later through `callback`; 0 with it set: cancelled; 0 with it clear: process_request */     \
  /* is asked instead. */                                                                        \
  M(T, int, open, cef_request_t* request, int* handle_request, cef_callback_t* callback)         \
  /* The older form of open: non-zero takes the request and answers through `callback`. */       \
  M(T, int, process_request, cef_request_t* request, cef_callback_t* callback)                   \
  /* Fills the response; `*response_length` -1 when unknown; a non-empty `redirectUrl` */        \
  /* redirects. */                                                                               \
  M(T, void, get_response_headers, cef_response_t* response, int64_t* response_length,           \
    cef_string_t* redirectUrl)                                                                   \
  M(T, int, skip, int64_t bytes_to_skip, int64_t* bytes_skipped,                                 \
    cef_resource_skip_callback_t* callback)                                                      \
  /* Non-zero with `*bytes_read` > 0: data now; with 0 and a kept callback: data later; */       \
  /* 0: the end (or an error in `*bytes_read`). */                                               \
  M(T, int, read, void* data_out, int bytes_to_read, int* bytes_read,                            \
    cef_resource_read_callback_t* callback)                                                      \
  M(T, int, read_response, void* data_out, int bytes_to_read, int* bytes_read,                   \
    cef_callback_t* callback)                                                                    \
  M(T, void, cancel)
CEF_TABLE(_cef_resource_handler_t, cef_resource_handler_t, CEF_RESOURCE_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
