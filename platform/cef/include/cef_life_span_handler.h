// The life-span handler: popups before they open, a browser created, the close handshake and
// the browser's end. Every member is called on the UI thread; the browser and frame arguments
// carry one reference each.
#pragma once

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_browser_host.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_popup_features.h"
#include "platform/cef/include/cef_settings.h"
#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_values.h"
#include "platform/cef/include/cef_window_info.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_client_t cef_client_t;

#define CEF_LIFE_SPAN_HANDLER_MEMBERS(M, T)                                                      \
  /* Non-zero cancels the popup. `windowInfo` and `settings` may be changed. On entry */         \
  /* `*client` (the parent's client) and `*extra_info` (a dictionary, or NULL) each hold one */  \
  /* reference, which the caller takes back after the call with whatever object is there */      \
  /* then: a callee that stores another object releases the one it replaces and stores the */    \
  /* new one with one reference. */                                                              \
  M(T, int, on_before_popup, cef_browser_t* browser, cef_frame_t* frame, int popup_id,           \
    const cef_string_t* target_url, const cef_string_t* target_frame_name,                       \
    cef_window_open_disposition_t target_disposition, int user_gesture,                          \
    const cef_popup_features_t* popupFeatures, cef_window_info_t* windowInfo,                    \
    cef_client_t** client, cef_browser_settings_t* settings, cef_dictionary_value_t** extra_info, \
    int* no_javascript_access)                                                                   \
  /* A popup allowed by on_before_popup that was not created after all. */                      \
  M(T, void, on_before_popup_aborted, cef_browser_t* browser, int popup_id)                      \
  M(T, void, on_before_dev_tools_popup, cef_browser_t* browser, cef_window_info_t* windowInfo,   \
    cef_client_t** client, cef_browser_settings_t* settings,                                     \
    cef_dictionary_value_t** extra_info, int* use_default_window)                                \
  M(T, void, on_after_created, cef_browser_t* browser)                                           \
  /* The page agreed to close. 0: CEF closes the browser's window itself; non-zero: the */       \
  /* program does (or already did). */                                                           \
  M(T, int, do_close, cef_browser_t* browser)                                                    \
  /* The last call for this browser; no reference to it may be kept after it. */                \
  M(T, void, on_before_close, cef_browser_t* browser)                                            \
  /* A close that was asked for (not forced) is over: the page chose to stay. */                \
  M(T, void, on_close_cancelled, cef_browser_t* browser)
CEF_TABLE(_cef_life_span_handler_t, cef_life_span_handler_t, CEF_LIFE_SPAN_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
