// Orvalt's CEF C API: the render-process handler, which the library builds; the application
// object answers it to get_render_process_handler. Called in a page process only.
//
// Every object passed to a member (browser, frame, context, exception, stack trace, node,
// message, extra information) carries one reference that the callee releases.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/include/cef_values.h"
#include "platform/cef/include/cef_process_id.h"
#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_v8.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_domnode_t cef_domnode_t;
typedef struct _cef_load_handler_t cef_load_handler_t;

#define CEF_RENDER_PROCESS_HANDLER_MEMBERS(M, T)                                                \
  /* The page process's script engine is ready. */                                              \
  M(T, void, on_web_kit_initialized)                                                            \
  /* `extra_info` is NULL when the browser side passed none. */                                 \
  M(T, void, on_browser_created, cef_browser_t* browser, cef_dictionary_value_t* extra_info)    \
  M(T, void, on_browser_destroyed, cef_browser_t* browser)                                      \
  /* One reference, or NULL for none. */                                                        \
  M(T, cef_load_handler_t*, get_load_handler)                                                   \
  /* A frame's script context was made, or is about to go. */                                   \
  M(T, void, on_context_created, cef_browser_t* browser, cef_frame_t* frame,                    \
    cef_v8context_t* context)                                                                   \
  M(T, void, on_context_released, cef_browser_t* browser, cef_frame_t* frame,                   \
    cef_v8context_t* context)                                                                   \
  M(T, void, on_uncaught_exception, cef_browser_t* browser, cef_frame_t* frame,                 \
    cef_v8context_t* context, cef_v8exception_t* exception, cef_v8stack_trace_t* stack_trace)   \
  /* `node` is NULL when no node has the focus. */                                              \
  M(T, void, on_focused_node_changed, cef_browser_t* browser, cef_frame_t* frame,               \
    cef_domnode_t* node)                                                                        \
  /* Non-zero when the message was handled. */                                                  \
  M(T, int, on_process_message_received, cef_browser_t* browser, cef_frame_t* frame,            \
    cef_process_id_t source_process, cef_process_message_t* message)
CEF_TABLE(_cef_render_process_handler_t, cef_render_process_handler_t,
          CEF_RENDER_PROCESS_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
