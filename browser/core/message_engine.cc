/*
 * Moves messages between the program and a page's frame. Outgoing, one reference to the CEF
 * message is handed to the renderer process. Incoming, three decoders try the message in turn, and
 * the first to accept it fills a reply that goes to the handlers registered for that kind.
 * Decoders and replies are locals, so they end with the call.
 */
#include "browser/core/message_engine.h"

#include <string>

void CEF_IPCMessageEngineBrowserClass::Init() {}

void CEF_IPCMessageEngineBrowserClass::SendMessage(CEF_FrameClass& frame,
                                                   CEF_IPCMessageClass& message) {
  // Adopt takes over the reference the message made for us, and the move below passes that same
  // one on, so nothing is left to release here.
  auto reference = CefRef<cef_process_message_t>::Adopt(
      static_cast<cef_process_message_t*>(message.GetProcessMessageReference()));
  if (!reference) return;
  frame.Send_Process_Message(PID_RENDERER, std::move(reference));
  Log("IPCMessage message sent ");
}

int CEF_IPCMessageEngineBrowserClass::HandleReceivedMessage(CEF_FrameClass* frame,
                                                            CEF_ProcessMessageClass& message) {
  CEF_DomMessageClass dom;
  CEF_ScriptMessageClass script;
  CEF_GXQueryMessageRequestClass query;
  CEF_DomResponseClass domReply;
  CEF_ScriptResponseClass scriptReply;
  CEF_GXQueryClass queryReply;
  if (Logging()) Log("handle received message! " + message.get_name());
  if (dom.InitFromProcessMessage(message)) {
    if (Logging()) Log("message is DOM message. CallbackID: " + std::to_string(dom.GetID()));
    domReply.Init(dom);
    // The handlers share one reply object by reference, so a change made by one is seen by the
    // next.
    DomHandlers.ForEach([&](IDomCallbackHandler& handler) { handler.domcallback(domReply); });
    return 1;
  }
  if (script.InitFromProcessMessage(message)) {
    if (Logging()) Log("message is SCRIPT message. CallbackID: " + std::to_string(script.GetID()));
    scriptReply.Init(frame, script);
    ScriptHandlers.ForEach(
        [&](IScriptCallbackHandler& handler) { handler.ScriptCallback(scriptReply); });
    return 1;
  }
  if (query.InitFromProcessMessage(message)) {
    if (Logging()) Log("message is GXQuery message. ID: " + std::to_string(query.GetID()));
    queryReply.Init(frame, query);
    GXQueryHandlers.ForEach([&](IGXQueryHandler& handler) { handler.GXQuery(queryReply); });
    return 1;
  }
  return 0;
}
