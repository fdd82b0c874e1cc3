// The client of a browser: the program's object that CEF asks, on each use, for the handler
// table it needs, and that receives the process messages the page side sends. Each getter's
// answer carries one reference (NULL: no handler of that kind).
#pragma once

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_context_menu_handler.h"
#include "platform/cef/include/cef_display_handler.h"
#include "platform/cef/include/cef_download_handler.h"
#include "platform/cef/include/cef_find_handler.h"
#include "platform/cef/include/cef_focus_handler.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_keyboard_handler.h"
#include "platform/cef/include/cef_life_span_handler.h"
#include "platform/cef/include/cef_load_handler.h"
#include "platform/cef/include/cef_process_id.h"
#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/include/cef_request_handler.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// Handler kinds this API never asks for: their getters may be NULL.
typedef struct _cef_audio_handler_t cef_audio_handler_t;
// These types stay incomplete: pointers to them compile, but sizeof and member access do not, so a
// client cannot build or call such a handler with this header alone. Nine of the eighteen getters
// below return types from this group; the other nine take theirs from the included handler
// headers.
typedef struct _cef_command_handler_t cef_command_handler_t;
typedef struct _cef_dialog_handler_t cef_dialog_handler_t;
typedef struct _cef_drag_handler_t cef_drag_handler_t;
typedef struct _cef_frame_handler_t cef_frame_handler_t;
typedef struct _cef_permission_handler_t cef_permission_handler_t;
typedef struct _cef_jsdialog_handler_t cef_jsdialog_handler_t;
typedef struct _cef_print_handler_t cef_print_handler_t;
typedef struct _cef_render_handler_t cef_render_handler_t;

#define CEF_CLIENT_MEMBERS(M, T)                                                          \
  M(T, cef_audio_handler_t*, get_audio_handler)                                           \
  M(T, cef_command_handler_t*, get_command_handler)                                       \
  M(T, cef_context_menu_handler_t*, get_context_menu_handler)                             \
  M(T, cef_dialog_handler_t*, get_dialog_handler)                                         \
  M(T, cef_display_handler_t*, get_display_handler)                                       \
  M(T, cef_download_handler_t*, get_download_handler)                                     \
  M(T, cef_drag_handler_t*, get_drag_handler)                                             \
  M(T, cef_find_handler_t*, get_find_handler)                                             \
  M(T, cef_focus_handler_t*, get_focus_handler)                                           \
  M(T, cef_frame_handler_t*, get_frame_handler)                                           \
  M(T, cef_permission_handler_t*, get_permission_handler)                                 \
  M(T, cef_jsdialog_handler_t*, get_jsdialog_handler)                                     \
  M(T, cef_keyboard_handler_t*, get_keyboard_handler)                                     \
  M(T, cef_life_span_handler_t*, get_life_span_handler)                                   \
  M(T, cef_load_handler_t*, get_load_handler)                                             \
  M(T, cef_print_handler_t*, get_print_handler)                                           \
  M(T, cef_render_handler_t*, get_render_handler)                                         \
  M(T, cef_request_handler_t*, get_request_handler)                                       \
  /* The browser, frame and message each carry one reference; non-zero: handled. */       \
  M(T, int, on_process_message_received, cef_browser_t* browser, cef_frame_t* frame,      \
    cef_process_id_t source_process, cef_process_message_t* message)
// Expands the list for the struct tag _cef_client_t and the type name cef_client_t. Entries come
// out in the written order, so inserting, removing or moving one shifts those after it; CEF and
// the program have to be built against the same list.
CEF_TABLE(_cef_client_t, cef_client_t, CEF_CLIENT_MEMBERS)

#ifdef __cplusplus
}
#endif
