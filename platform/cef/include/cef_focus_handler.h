// The focus handler: keyboard focus leaving, entering and reaching a browser. Called on the UI
// thread; the browser argument carries one reference.
#pragma once

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  FOCUS_SOURCE_NAVIGATION = 0,  // a navigation gives the page the focus
  FOCUS_SOURCE_SYSTEM,          // the user or the system does
} cef_focus_source_t;

#define CEF_FOCUS_HANDLER_MEMBERS(M, T)                                                      \
  /* Focus leaves the page: to the next control when `next`, else to the previous one. */    \
  M(T, void, on_take_focus, cef_browser_t* browser, int next)                                \
  /* Non-zero keeps the focus from the browser. */                                           \
  M(T, int, on_set_focus, cef_browser_t* browser, cef_focus_source_t source)                 \
  M(T, void, on_got_focus, cef_browser_t* browser)
CEF_TABLE(_cef_focus_handler_t, cef_focus_handler_t, CEF_FOCUS_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
