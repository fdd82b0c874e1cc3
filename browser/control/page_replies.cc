// Scripts and DOM: the events of the page's replies to the control's requests.
#include <string>

#include "browser/control/cef_class.h"

void CEF_Class::OnScriptResponse(std::int32_t, CEF_ScriptResponseClass& reply) {
  // The script engine's readiness arrives as an ordinary script reply whose command is exactly
  // this text, and replies with other commands are dropped here. Until then CallScript and Script
  // by frame identifier refuse with error -105.
  if (reply.GetCommand() == "V8EngineReady") OnScriptReady();
}

void CEF_Class::OnScriptFailure(std::int32_t id, std::int32_t error, std::string_view message,
                                CEF_ScriptResponseClass&) {
  Trace("ERROR: OnScriptFailure: CallbackId=" + std::to_string(id) +
        " Error= " + std::to_string(error) + " " + std::string(message));
}

void CEF_Class::OnDomResponse(std::int32_t, CEF_DomResponseClass&) {}
void CEF_Class::OnDomFailure(std::int32_t, std::int32_t, std::string_view, CEF_DomResponseClass&) {}
