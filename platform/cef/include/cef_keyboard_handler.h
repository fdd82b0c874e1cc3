// The keyboard handler: key events before and after the page saw them. Called on the UI thread;
// the browser argument carries one reference, the event is borrowed for the call.
#pragma once

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_key_event.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CEF_KEYBOARD_HANDLER_MEMBERS(M, T)                                                    \
  /* Before the page: non-zero takes the event away from it. Setting                         \
     `*is_keyboard_shortcut` instead lets the page have it first and asks again after. */    \
  M(T, int, on_pre_key_event, cef_browser_t* browser, const cef_key_event_t* event,           \
    cef_event_handle_t os_event, int* is_keyboard_shortcut)                                   \
  /* After the page left the event unhandled; non-zero: the program handled it. */            \
  M(T, int, on_key_event, cef_browser_t* browser, const cef_key_event_t* event,               \
    cef_event_handle_t os_event)
CEF_TABLE(_cef_keyboard_handler_t, cef_keyboard_handler_t, CEF_KEYBOARD_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
