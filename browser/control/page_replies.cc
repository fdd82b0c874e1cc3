// Scripts and DOM: the events of the page's replies to the control's requests.
#include "browser/control/cef_class.h"

void CEF_Class::OnScriptResponse(std::int32_t, CEF_ScriptResponseClass&) {}
void CEF_Class::OnScriptFailure(std::int32_t, std::int32_t, std::string_view,
                                CEF_ScriptResponseClass&) {}
void CEF_Class::OnDomResponse(std::int32_t, CEF_DomResponseClass&) {}
void CEF_Class::OnDomFailure(std::int32_t, std::int32_t, std::string_view, CEF_DomResponseClass&) {}
