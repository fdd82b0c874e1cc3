/*
 * Connects the render-process callbacks to the module's work. Context creation installs the query
 * function, context release and browser destruction discard waiting queries, and incoming messages
 * are sorted by kind to the DOM, script or query code.
 */
#include "browser/page/page_process.h"

#include "browser/core/dom_message.h"
#include "browser/page/dom_commands.h"
#include "browser/page/script_calls.h"

namespace page_module {

PageProcess::PageProcess(std::vector<std::string> trusted_origins)
    : handler_(new CEF_RenderProcessHandlerClass()), queries_(std::move(trusted_origins)) {
  handler_->AddHandler(this);
}

CefRef<cef_render_process_handler_t> PageProcess::Handler() { return handler_->NewReference(); }

void PageProcess::on_browser_destroyed(CEF_BrowserClass& browser) { queries_.DropPage(browser); }

void PageProcess::on_context_created(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                     CEF_V8ContextClass& context) {
  queries_.Install(browser, frame, context);
  // The announcement follows Install, so the query function has been set up by the time the
  // browser side hears of the document. Subframes get the function but are not announced.
  if (frame.is_main() != 0) SendEngineReady(frame, ready_factory_);
}

void PageProcess::on_context_released(CEF_BrowserClass&, CEF_FrameClass&,
                                      CEF_V8ContextClass& context) {
  queries_.DropContext(context);
}

std::int32_t PageProcess::on_process_message_received(CEF_BrowserClass& browser,
                                                      CEF_FrameClass& frame, std::int32_t,
                                                      CEF_ProcessMessageClass& message) {
  CEF_DomMessageClass dom;
  // The message is tried as each kind in turn, and the first that accepts it settles the result.
  // From then on 1 is returned even if the message is dropped as invalid or as going the wrong
  // way.
  if (dom.InitFromProcessMessage(message)) {
    if ((dom.GetIPCMessageType() & kIpcResponse) != 0 || !dom.IsValid()) return 1;
    AnswerDomRequest(frame, dom);
    return 1;
  }
  CEF_ScriptMessageClass script;
  if (script.InitFromProcessMessage(message)) {
    if ((script.GetIPCMessageType() & kIpcResponse) != 0 || !script.IsValid()) return 1;
    AnswerCallScript(frame, script);
    return 1;
  }
  CEF_GXQueryMessageResponseClass answer;
  if (answer.InitFromProcessMessage(message)) {
    // The direction test is the reverse of the two above: this side asks the queries, so only
    // responses are accepted here, while DOM and script messages must be requests.
    if ((answer.GetIPCMessageType() & kIpcResponse) != 0 && answer.IsValid()) {
      queries_.Answer(browser, answer);
    }
    return 1;
  }
  return 0;
}

}  // namespace page_module
