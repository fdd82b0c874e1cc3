// Custom schemes of the control.
#include <string>

#include "browser/control/cef_class.h"

void CEF_Class::UnregisterCustomScheme(std::string_view scheme) {
  // Cuts trailing blanks; for an all-blank name find_last_not_of gives npos, and npos + 1 wraps to
  // 0, which leaves an empty scheme.
  scheme = scheme.substr(0, scheme.find_last_not_of(' ') + 1);
  if (RequestContext->unregister_scheme_handler_factory(scheme, "") == 0 && Logging()) {
    Log("UnregisterCustomScheme failed to unregister scheme factory: " + std::string(scheme));
  }
}

CefRef<cef_resource_handler_t> CEF_Class::OnGetResourceHandler(
    CEF_EA_GetResourceHandlerEventArgsClass&) {
  return {};
}
