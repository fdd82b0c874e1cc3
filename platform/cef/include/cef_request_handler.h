// The request handler: navigations before they start, new tabs, the resource handler of each
// request, authentication and certificate questions, and the page process's life. Called on the
// UI thread unless a member says otherwise; the browser, frame, request, ssl_info and callback
// arguments carry one reference each; strings, and the certificates of
// on_select_client_certificate (the array and its entries), are borrowed for the call.
#pragma once

#include <stddef.h>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_browser_host.h"
#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/include/cef_resource_request_handler.h"
#include "platform/cef/include/cef_response.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// Defined with the parts that use them.
typedef struct _cef_sslinfo_t cef_sslinfo_t;
typedef struct _cef_x509certificate_t cef_x509certificate_t;
typedef struct _cef_select_client_certificate_callback_t cef_select_client_certificate_callback_t;
typedef struct _cef_unresponsive_process_callback_t cef_unresponsive_process_callback_t;

// How a page process ended.
typedef enum {
  TS_ABNORMAL_TERMINATION = 0,  // a non-zero exit status
  TS_PROCESS_WAS_KILLED,        // a signal, or the program asked for it
  TS_PROCESS_CRASHED,
  TS_PROCESS_OOM,               // out of memory
  TS_LAUNCH_FAILED,
  TS_INTEGRITY_FAILURE,
} cef_termination_status_t;

#define CEF_REQUEST_HANDLER_MEMBERS(M, T)                                                         \
  /* Non-zero cancels the navigation. */                                                          \
  M(T, int, on_before_browse, cef_browser_t* browser, cef_frame_t* frame, cef_request_t* request, \
    int user_gesture, int is_redirect)                                                            \
  /* A navigation to open in another tab or window; non-zero cancels it. */                       \
  M(T, int, on_open_urlfrom_tab, cef_browser_t* browser, cef_frame_t* frame,                      \
    const cef_string_t* target_url, cef_window_open_disposition_t target_disposition,             \
    int user_gesture)                                                                             \
  /* On the IO thread. The answer carries one reference; NULL: default handling. */               \
  M(T, cef_resource_request_handler_t*, get_resource_request_handler, cef_browser_t* browser,     \
    cef_frame_t* frame, cef_request_t* request, int is_navigation, int is_download,               \
    const cef_string_t* request_initiator, int* disable_default_handling)                         \
  /* On the IO thread. Non-zero: the program answers through `callback`; 0 cancels. */           \
  M(T, int, get_auth_credentials, cef_browser_t* browser, const cef_string_t* origin_url,         \
    int isProxy, const cef_string_t* host, int port, const cef_string_t* realm,                   \
    const cef_string_t* scheme, cef_auth_callback_t* callback)                                    \
  /* Non-zero: the program answers through `callback` (cont accepts the certificate); */          \
  /* 0 refuses it. */                                                                             \
  M(T, int, on_certificate_error, cef_browser_t* browser, cef_errorcode_t cert_error,             \
    const cef_string_t* request_url, cef_sslinfo_t* ssl_info, cef_callback_t* callback)           \
  M(T, int, on_select_client_certificate, cef_browser_t* browser, int isProxy,                    \
    const cef_string_t* host, int port, size_t certificatesCount,                                 \
    cef_x509certificate_t* const* certificates,                                                   \
    cef_select_client_certificate_callback_t* callback)                                           \
  M(T, void, on_render_view_ready, cef_browser_t* browser)                                        \
  M(T, int, on_render_process_unresponsive, cef_browser_t* browser,                               \
    cef_unresponsive_process_callback_t* callback)                                                \
  M(T, void, on_render_process_responsive, cef_browser_t* browser)                                \
  /* The page process of the browser ended; a reload starts a new one. */                         \
  M(T, void, on_render_process_terminated, cef_browser_t* browser,                                \
    cef_termination_status_t status, int error_code, const cef_string_t* error_string)            \
  M(T, void, on_document_available_in_main_frame, cef_browser_t* browser)
CEF_TABLE(_cef_request_handler_t, cef_request_handler_t, CEF_REQUEST_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
