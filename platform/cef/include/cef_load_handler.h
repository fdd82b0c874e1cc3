// The load handler: a browser's loading state and each frame's load start, end and failure.
// Called on the UI thread; the browser and frame arguments carry one reference each.
#pragma once

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/include/cef_response.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CEF_LOAD_HANDLER_MEMBERS(M, T)                                                           \
  M(T, void, on_loading_state_change, cef_browser_t* browser, int isLoading, int canGoBack,      \
    int canGoForward)                                                                            \
  M(T, void, on_load_start, cef_browser_t* browser, cef_frame_t* frame,                          \
    cef_transition_type_t transition_type)                                                       \
  /* The HTTP status of the frame's main resource; 0 when it was not loaded over HTTP. */        \
  M(T, void, on_load_end, cef_browser_t* browser, cef_frame_t* frame, int httpStatusCode)        \
  M(T, void, on_load_error, cef_browser_t* browser, cef_frame_t* frame,                          \
    cef_errorcode_t errorCode, const cef_string_t* errorText, const cef_string_t* failedUrl)
CEF_TABLE(_cef_load_handler_t, cef_load_handler_t, CEF_LOAD_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
