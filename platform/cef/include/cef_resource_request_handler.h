// The resource-request handler: one request's cookies, its rewriting before it is sent, the
// handler that answers it, its redirects, response and completion. Called on the IO thread;
// the browser and frame are NULL for a request of no browser, and the browser, frame, request,
// response and callback arguments carry one reference each.
#pragma once

#include <stdint.h>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/include/cef_resource_handler.h"
#include "platform/cef/include/cef_response.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// Defined with the parts that use them.
typedef struct _cef_cookie_access_filter_t cef_cookie_access_filter_t;
typedef struct _cef_response_filter_t cef_response_filter_t;

// The answer of on_before_resource_load.
typedef enum {
  RV_CANCEL = 0,
  RV_CONTINUE,
  RV_CONTINUE_ASYNC,  // the program answers through the callback
} cef_return_value_t;

typedef enum {
  UR_UNKNOWN = 0,
  UR_SUCCESS,
  UR_IO_PENDING,
  UR_CANCELED,
  UR_FAILED,
} cef_urlrequest_status_t;

#define CEF_RESOURCE_REQUEST_HANDLER_MEMBERS(M, T)                                               \
  /* The answer carries one reference; NULL: cookies as usual. */                               \
  M(T, cef_cookie_access_filter_t*, get_cookie_access_filter, cef_browser_t* browser,            \
    cef_frame_t* frame, cef_request_t* request)                                                  \
  /* The request may be changed. */                                                             \
  M(T, cef_return_value_t, on_before_resource_load, cef_browser_t* browser, cef_frame_t* frame, \
    cef_request_t* request, cef_callback_t* callback)                                            \
  /* The answer carries one reference; NULL: the network answers. */                            \
  M(T, cef_resource_handler_t*, get_resource_handler, cef_browser_t* browser,                    \
    cef_frame_t* frame, cef_request_t* request)                                                  \
  /* `new_url` may be changed. */                                                                \
  M(T, void, on_resource_redirect, cef_browser_t* browser, cef_frame_t* frame,                   \
    cef_request_t* request, cef_response_t* response, cef_string_t* new_url)                     \
  /* Non-zero: the request was changed and is sent again. */                                    \
  M(T, int, on_resource_response, cef_browser_t* browser, cef_frame_t* frame,                    \
    cef_request_t* request, cef_response_t* response)                                            \
  M(T, cef_response_filter_t*, get_resource_response_filter, cef_browser_t* browser,             \
    cef_frame_t* frame, cef_request_t* request, cef_response_t* response)                        \
  M(T, void, on_resource_load_complete, cef_browser_t* browser, cef_frame_t* frame,              \
    cef_request_t* request, cef_response_t* response, cef_urlrequest_status_t status,            \
    int64_t received_content_length)                                                             \
  /* An address of a scheme no handler knows; `*allow_os_execution` lets the system open it. */  \
  M(T, void, on_protocol_execution, cef_browser_t* browser, cef_frame_t* frame,                  \
    cef_request_t* request, int* allow_os_execution)
CEF_TABLE(_cef_resource_request_handler_t, cef_resource_request_handler_t,
          CEF_RESOURCE_REQUEST_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
