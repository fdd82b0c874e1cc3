// CEF_IPCMessageEngineBrowserClass: the program's end of the page messages. It sends a built
// message to the page process through a frame, and decodes each message the page process sends
// back (a DOM reply, a script reply or a page query, tried in that order) into a reply that it
// hands to every handler of that kind. Handlers run on the thread that delivers the message and
// use the reply only during the call. Any thread may add and remove handlers; a handler must be
// removed before it is destroyed, and Remove… waits for a delivery still calling it.
#pragma once

#include <cstdint>

#include "browser/core/base_class.h"
#include "browser/core/dom_message.h"
#include "browser/core/frame.h"
#include "browser/core/gx_query_message.h"
#include "browser/core/handler_queue.h"
#include "browser/core/ipc_message.h"
#include "browser/core/script_message.h"

class IDomCallbackHandler {
 public:
  virtual ~IDomCallbackHandler() = default;
  virtual void domcallback(CEF_DomResponseClass& reply) = 0;
};

class IScriptCallbackHandler {
 public:
  virtual ~IScriptCallbackHandler() = default;
  virtual void ScriptCallback(CEF_ScriptResponseClass& reply) = 0;
};

// Answers the query (builds and sends a response) during the call; the engine ignores the result.
class IGXQueryHandler {
 public:
  virtual ~IGXQueryHandler() = default;
  virtual std::int32_t GXQuery(CEF_GXQueryClass& query) = 0;
};

class CEF_IPCMessageEngineBrowserClass : public CEF_BaseClass {
 public:
  // Does nothing.
  virtual void Init();
  // Hands the message to the page process through the frame; nothing is sent when either holds
  // nothing, and no reference of the message is left behind.
  virtual void SendMessage(CEF_FrameClass& frame, CEF_IPCMessageClass& message);
  // 1 when the message was a DOM, script or page-query message (handled or not), else 0. The
  // message stays the caller's.
  virtual int HandleReceivedMessage(CEF_FrameClass* frame, CEF_ProcessMessageClass& message);

  void AddDomCallbackHandler(IDomCallbackHandler* handler) { DomHandlers.Add(handler); }
  void RemoveDomCallbackHandler(IDomCallbackHandler* handler) { DomHandlers.Remove(handler); }
  void AddScriptCallbackHandler(IScriptCallbackHandler* handler) { ScriptHandlers.Add(handler); }
  void RemoveScriptCallbackHandler(IScriptCallbackHandler* handler) {
    ScriptHandlers.Remove(handler);
  }
  void AddGXQueryHandler(IGXQueryHandler* handler) { GXQueryHandlers.Add(handler); }
  void RemoveGXQueryHandler(IGXQueryHandler* handler) { GXQueryHandlers.Remove(handler); }

  HandlerQueue<IDomCallbackHandler> DomHandlers;
  HandlerQueue<IScriptCallbackHandler> ScriptHandlers;
  HandlerQueue<IGXQueryHandler> GXQueryHandlers;
};
