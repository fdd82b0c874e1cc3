// CEF_RenderProcessHandlerClass: the library-built cef_render_process_handler_t, called in a
// page process only. Each callback wraps CEF's arguments in the library's wrappers and hands them,
// in registration order, to every registered IRenderProcessHandler; the wrappers live only during
// the call. Created with the creator's reference; handlers are added before the object is handed
// to CEF. Callbacks run on the page process's threads.
#pragma once

#include <cstdint>
#include <vector>

#include "browser/core/browser.h"
#include "browser/core/built_table.h"
#include "browser/core/dictionary_value.h"
#include "browser/core/dom_node.h"
#include "browser/core/frame.h"
#include "browser/core/process_message.h"
#include "browser/core/v8_context.h"
#include "browser/core/wrapped_object_stub.h"
#include "platform/cef/include/cef_render_process_handler.h"

class IRenderProcessHandler {
 public:
  virtual ~IRenderProcessHandler() = default;
  virtual void on_web_kit_initialized() = 0;
  // `extraInfo` holds nothing when CEF passed none.
  virtual void on_browser_created(CEF_BrowserClass& browser,
                                  CEF_DictionaryValueClass& extraInfo) = 0;
  virtual void on_browser_destroyed(CEF_BrowserClass& browser) = 0;
  virtual void on_context_created(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                  CEF_V8ContextClass& context) = 0;
  virtual void on_context_released(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                   CEF_V8ContextClass& context) = 0;
  virtual void on_uncaught_exception(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                     CEF_V8ContextClass& context,
                                     CEF_WrappedObjectStubClass& exception,
                                     CEF_WrappedObjectStubClass& stackTrace) = 0;
  // `node` holds nothing when no node has the focus.
  virtual void on_focused_node_changed(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                       CEF_DomNodeClass& node) = 0;
  // Non-zero when the handler took the message.
  virtual std::int32_t on_process_message_received(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                                   std::int32_t sourceProcess,
                                                   CEF_ProcessMessageClass& message) = 0;
};

inline constexpr std::int32_t kRenderProcessHandlerMarker = 0x409;

class CEF_RenderProcessHandlerClass
    : public CEF_BuiltTableClass<CEF_RenderProcessHandlerClass, cef_render_process_handler_t,
                                 kRenderProcessHandlerMarker> {
 public:
  CEF_RenderProcessHandlerClass();

  // Appended without a test for duplicates.
  void AddHandler(IRenderProcessHandler* handler);
  static CEF_RenderProcessHandlerClass* Rph_T_ToClassRef(const void* address);

  void on_web_kit_initialized();
  void on_browser_created(cef_browser_t* browser, cef_dictionary_value_t* extraInfo);
  void on_browser_destroyed(cef_browser_t* browser);
  // No load handler: always NULL.
  cef_load_handler_t* get_load_handler();
  void on_context_created(cef_browser_t* browser, cef_frame_t* frame, cef_v8context_t* context);
  void on_context_released(cef_browser_t* browser, cef_frame_t* frame, cef_v8context_t* context);
  void on_uncaught_exception(cef_browser_t* browser, cef_frame_t* frame, cef_v8context_t* context,
                             cef_v8exception_t* exception, cef_v8stack_trace_t* stackTrace);
  void on_focused_node_changed(cef_browser_t* browser, cef_frame_t* frame, cef_domnode_t* node);
  // Handlers in order until one takes the message; its answer, 0 when none did.
  int on_process_message_received(cef_browser_t* browser, cef_frame_t* frame,
                                  cef_process_id_t sourceProcess, cef_process_message_t* message);

  std::vector<IRenderProcessHandler*> Handlers;

 private:
  // Calls `call` of every handler with the wrapped browser, frame and context.
  void ContextCall(cef_browser_t* browser, cef_frame_t* frame, cef_v8context_t* context,
                   void (IRenderProcessHandler::*call)(CEF_BrowserClass&, CEF_FrameClass&,
                                                       CEF_V8ContextClass&));
};
