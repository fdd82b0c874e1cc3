// The functions behind cef_browser_host_create_browser(_sync) and the scheme handler factory
// registrations. The browser side over WebKit installs its own at start-up; until then (and in a
// process without it) no browser is made and no factory is kept: the references handed in are
// released at once. Tests install fakes and put the previous set back.
#pragma once

#include "platform/cef/include/cef_browser_host.h"
#include "platform/cef/include/cef_scheme.h"

namespace cef_impl {

struct BrowserFunctions {
  int (*create_browser)(const cef_window_info_t* window_info, cef_client_t* client,
                        const cef_string_t* url, const cef_browser_settings_t* settings,
                        cef_dictionary_value_t* extra_info,
                        cef_request_context_t* request_context) = nullptr;
  cef_browser_t* (*create_browser_sync)(const cef_window_info_t* window_info, cef_client_t* client,
                                        const cef_string_t* url,
                                        const cef_browser_settings_t* settings,
                                        cef_dictionary_value_t* extra_info,
                                        cef_request_context_t* request_context) = nullptr;
  int (*register_scheme_handler_factory)(const cef_string_t* scheme_name,
                                         const cef_string_t* domain_name,
                                         cef_scheme_handler_factory_t* factory) = nullptr;
  int (*clear_scheme_handler_factories)() = nullptr;
};

// The functions called from now on (a member left empty answers as without an engine); answers
// the set installed before.
BrowserFunctions InstallBrowserFunctions(const BrowserFunctions& functions);

}  // namespace cef_impl
