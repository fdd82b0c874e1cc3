/*
 * Builds the function table CEF calls in a page process and fans each event out to the registered
 * handlers. A table entry forwards to the member function of the same name, which adopts the raw
 * arguments into local wrappers and then walks Handlers in order. The wrappers are destroyed when
 * the callback returns, so a handler must not keep a reference to one. Most events reach every
 * handler; a process message stops at the first that takes it.
 */
#include "browser/core/render_process_handler.h"

namespace {

// The wrappers of one callback's browser and frame, each adopting the reference CEF passed
// (a refused one is given back).
struct PageObjects {
  // Both wrappers live as long as this object, so declaring it before the loop over the handlers
  // keeps browser and frame usable for all of them.
  PageObjects(cef_browser_t* b, cef_frame_t* f) {
    browser.Adopt(b);
    frame.Adopt(f);
  }
  CEF_BrowserClass browser;
  CEF_FrameClass frame;
};

// A stub holds an object known by its counting base; a refused one is given back.
template <typename Counted>
void AdoptAs(CEF_WrappedObjectStubClass& stub, Counted* object, std::string_view typeName) {
  // The callback owns one reference to the object. When Init refuses it, nothing else would give
  // that reference back, so it is released here; a null object is skipped, which leaves the stub
  // as it was constructed.
  if (object != nullptr && stub.Init(object, typeName) == 0) object->base.release(&object->base);
}

}  // namespace

CEF_RenderProcessHandlerClass::CEF_RenderProcessHandlerClass() : CEF_BuiltTableClass("CEF_RPH") {
  // Only the entries assigned below lead to this class. A new callback needs both a member
  // function and an assignment here, otherwise CEF never reaches it.
  cef_render_process_handler_t& table = Table_T.table;
  table.on_web_kit_initialized = &Forward<&CEF_RenderProcessHandlerClass::on_web_kit_initialized>;
  table.on_browser_created = &Forward<&CEF_RenderProcessHandlerClass::on_browser_created>;
  table.on_browser_destroyed = &Forward<&CEF_RenderProcessHandlerClass::on_browser_destroyed>;
  table.get_load_handler = &Forward<&CEF_RenderProcessHandlerClass::get_load_handler>;
  table.on_context_created = &Forward<&CEF_RenderProcessHandlerClass::on_context_created>;
  table.on_context_released = &Forward<&CEF_RenderProcessHandlerClass::on_context_released>;
  table.on_uncaught_exception = &Forward<&CEF_RenderProcessHandlerClass::on_uncaught_exception>;
  table.on_focused_node_changed = &Forward<&CEF_RenderProcessHandlerClass::on_focused_node_changed>;
  table.on_process_message_received =
      &Forward<&CEF_RenderProcessHandlerClass::on_process_message_received>;
}

void CEF_RenderProcessHandlerClass::AddHandler(IRenderProcessHandler* handler) {
  // Only the pointer is stored and nothing here deletes it, so the handler must outlive its use by
  // this object. A handler added twice is called twice for each event.
  Handlers.push_back(handler);
}

CEF_RenderProcessHandlerClass* CEF_RenderProcessHandlerClass::Rph_T_ToClassRef(
    const void* address) {
  return OwnerOf(address);
}

void CEF_RenderProcessHandlerClass::on_web_kit_initialized() {
  Log("on_web_kit_initialized");
  for (IRenderProcessHandler* handler : Handlers) handler->on_web_kit_initialized();
}

void CEF_RenderProcessHandlerClass::on_browser_created(cef_browser_t* browser,
                                                       cef_dictionary_value_t* extraInfo) {
  CEF_BrowserClass b;
  CEF_DictionaryValueClass extra;
  Log("on_browser_created");
  // Adopted before the loop, so all handlers share one wrapper and the reference is not taken
  // again for each of them.
  b.Adopt(browser);
  extra.Adopt(extraInfo);
  for (IRenderProcessHandler* handler : Handlers) handler->on_browser_created(b, extra);
}

void CEF_RenderProcessHandlerClass::on_browser_destroyed(cef_browser_t* browser) {
  CEF_BrowserClass b;
  Log("on_browser_destroyed");
  b.Adopt(browser);
  for (IRenderProcessHandler* handler : Handlers) handler->on_browser_destroyed(b);
}

cef_load_handler_t* CEF_RenderProcessHandlerClass::get_load_handler() {
  Log("!!get_load_handler");
  // NULL tells CEF that there is no load handler, so load events of the page process are not
  // reported through this object.
  return nullptr;
}

void CEF_RenderProcessHandlerClass::on_context_created(cef_browser_t* browser, cef_frame_t* frame,
                                                       cef_v8context_t* context) {
  Log("on_context_created");
  ContextCall(browser, frame, context, &IRenderProcessHandler::on_context_created);
}

void CEF_RenderProcessHandlerClass::on_context_released(cef_browser_t* browser, cef_frame_t* frame,
                                                        cef_v8context_t* context) {
  Log("on_context_released");
  ContextCall(browser, frame, context, &IRenderProcessHandler::on_context_released);
}

// Shared body of the created and released callbacks, which differ only in the handler method they
// pass as a member pointer. The loop walks the vector itself, so a handler must not call
// AddHandler from inside a callback: push_back may invalidate the iterators.
void CEF_RenderProcessHandlerClass::ContextCall(
    cef_browser_t* browser, cef_frame_t* frame, cef_v8context_t* context,
    void (IRenderProcessHandler::*call)(CEF_BrowserClass&, CEF_FrameClass&, CEF_V8ContextClass&)) {
  PageObjects page(browser, frame);
  CEF_V8ContextClass c;
  c.Adopt(context);
  for (IRenderProcessHandler* handler : Handlers) (handler->*call)(page.browser, page.frame, c);
}

void CEF_RenderProcessHandlerClass::on_uncaught_exception(cef_browser_t* browser,
                                                          cef_frame_t* frame,
                                                          cef_v8context_t* context,
                                                          cef_v8exception_t* exception,
                                                          cef_v8stack_trace_t* stackTrace) {
  Log("on_uncaught_exception");
  PageObjects page(browser, frame);
  CEF_V8ContextClass c;
  c.Adopt(context);
  // The exception and the stack trace have no wrapper class of their own here, so they travel as
  // stubs labelled with a type name. Handlers get a stub even when CEF passed no object.
  CEF_WrappedObjectStubClass e, s;
  AdoptAs(e, exception, "V8Exception");
  AdoptAs(s, stackTrace, "V8StackTrace");
  for (IRenderProcessHandler* handler : Handlers) {
    handler->on_uncaught_exception(page.browser, page.frame, c, e, s);
  }
}

void CEF_RenderProcessHandlerClass::on_focused_node_changed(cef_browser_t* browser,
                                                            cef_frame_t* frame,
                                                            cef_domnode_t* node) {
  // The text is built only when logging is on. The node is printed as a signed decimal address, so
  // 0 means that no node has the focus.
  if (Logging()) {
    Log("on_focused_node_changed. Node: " +
        std::to_string(static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(node))));
  }
  PageObjects page(browser, frame);
  CEF_DomNodeClass n;
  n.Adopt(node);
  // This has to follow the adoption of the browser, since both values are read through its
  // wrapper.
  if (Logging()) {
    Log("browser: valid: " + std::to_string(page.browser.is_valid()) + " " +
        std::to_string(page.browser.Get_Identifier()));
  }
  for (IRenderProcessHandler* handler : Handlers) {
    handler->on_focused_node_changed(page.browser, page.frame, n);
  }
}

int CEF_RenderProcessHandlerClass::on_process_message_received(cef_browser_t* browser,
                                                               cef_frame_t* frame,
                                                               cef_process_id_t sourceProcess,
                                                               cef_process_message_t* message) {
  Log("on_process_message_received");
  PageObjects page(browser, frame);
  CEF_ProcessMessageClass m;
  m.Adopt(message);
  for (IRenderProcessHandler* handler : Handlers) {
    int answer = handler->on_process_message_received(page.browser, page.frame, sourceProcess, m);
    // The first non-zero answer ends the walk and is returned unchanged. With handlers answering
    // 0, 2 and 1, the result is 2 and the third handler is not called.
    if (answer != 0) return answer;
  }
  // Also the result when no handler is registered; 0 tells CEF that the message was not handled.
  return 0;
}
