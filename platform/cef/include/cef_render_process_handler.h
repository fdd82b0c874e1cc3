// Orvalt's CEF C API: the render-process handler, which the library builds; the application
// object answers it to get_render_process_handler. Called in a page process only.
//
// Every object passed to a member (browser, frame, context, exception, stack trace, node,
// message, extra information) carries one reference that the callee releases.
#pragma once

#include "platform/cef/include/cef_api_base.h"
#include "platform/cef/include/cef_api_process.h"
#include "platform/cef/include/cef_api_values.h"
#include "platform/cef/include/cef_process_id.h"
#include "platform/cef/include/cef_v8.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_domnode_t cef_domnode_t;
typedef struct _cef_load_handler_t cef_load_handler_t;

typedef struct _cef_render_process_handler_t {
  cef_base_ref_counted_t base;
  // The page process's script engine is ready.
  void(CEF_CALLBACK* on_web_kit_initialized)(struct _cef_render_process_handler_t* self);
  // `extra_info` is NULL when the browser side passed none.
  void(CEF_CALLBACK* on_browser_created)(struct _cef_render_process_handler_t* self,
                                         cef_browser_t* browser,
                                         cef_dictionary_value_t* extra_info);
  void(CEF_CALLBACK* on_browser_destroyed)(struct _cef_render_process_handler_t* self,
                                           cef_browser_t* browser);
  // One reference, or NULL for none.
  cef_load_handler_t*(CEF_CALLBACK* get_load_handler)(struct _cef_render_process_handler_t* self);
  // A frame's script context was made, or is about to go.
  void(CEF_CALLBACK* on_context_created)(struct _cef_render_process_handler_t* self,
                                         cef_browser_t* browser, cef_frame_t* frame,
                                         cef_v8context_t* context);
  void(CEF_CALLBACK* on_context_released)(struct _cef_render_process_handler_t* self,
                                          cef_browser_t* browser, cef_frame_t* frame,
                                          cef_v8context_t* context);
  void(CEF_CALLBACK* on_uncaught_exception)(struct _cef_render_process_handler_t* self,
                                            cef_browser_t* browser, cef_frame_t* frame,
                                            cef_v8context_t* context,
                                            cef_v8exception_t* exception,
                                            cef_v8stack_trace_t* stack_trace);
  // `node` is NULL when no node has the focus.
  void(CEF_CALLBACK* on_focused_node_changed)(struct _cef_render_process_handler_t* self,
                                              cef_browser_t* browser, cef_frame_t* frame,
                                              cef_domnode_t* node);
  // Non-zero when the message was handled.
  int(CEF_CALLBACK* on_process_message_received)(struct _cef_render_process_handler_t* self,
                                                 cef_browser_t* browser, cef_frame_t* frame,
                                                 cef_process_id_t source_process,
                                                 cef_process_message_t* message);
} cef_render_process_handler_t;

#ifdef __cplusplus
}
#endif
