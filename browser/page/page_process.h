// The page module's work in a web process: the library's render-process handler, with this
// object as its handler, answering the browser side's DOM and script requests, announcing each
// main-frame document ("V8EngineReady"), giving every frame gxQuery and bringing the program's
// answers back. One per web process, made by the module's entry point; main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browser/core/render_process_handler.h"
#include "browser/core/script_message.h"
#include "browser/page/page_queries.h"

namespace page_module {

class PageProcess : public IRenderProcessHandler {
 public:
  explicit PageProcess(std::vector<std::string> trusted_origins);

  // The handler table for the page side, with a reference for it.
  CefRef<cef_render_process_handler_t> Handler();

  void on_web_kit_initialized() override {}
  void on_browser_created(CEF_BrowserClass&, CEF_DictionaryValueClass&) override {}
  void on_browser_destroyed(CEF_BrowserClass& browser) override;
  void on_context_created(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                          CEF_V8ContextClass& context) override;
  void on_context_released(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                           CEF_V8ContextClass& context) override;
  // The console has reached the browser side already.
  void on_uncaught_exception(CEF_BrowserClass&, CEF_FrameClass&, CEF_V8ContextClass&,
                             CEF_WrappedObjectStubClass&, CEF_WrappedObjectStubClass&) override {}
  // Never called: WebKit does not tell the page process when the focus moves.
  void on_focused_node_changed(CEF_BrowserClass&, CEF_FrameClass&, CEF_DomNodeClass&) override {}
  std::int32_t on_process_message_received(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                           std::int32_t sourceProcess,
                                           CEF_ProcessMessageClass& message) override;

 private:
  CEF_RenderProcessHandlerClass* handler_;  // lives as long as the page side holds it
  CEF_ScriptMessageFactoryClass ready_factory_;
  PageQueries queries_;
};

}  // namespace page_module
