// The browser creators and scheme registrations of the C API, forwarding to the installed set.
#include "platform/cef/browser_functions.h"
#include "platform/cef/installed_functions.h"
#include "platform/cef/ref_counted.h"

namespace {

// One set serves the whole process; the four C functions below read it at each call, so a
// replacement takes effect from the next call on.
cef_impl::InstalledFunctions<cef_impl::BrowserFunctions> installed;

// Without an engine nothing is kept: every reference handed in goes back at once.
void ReleaseAll(cef_client_t* client, cef_dictionary_value_t* extra_info,
                cef_request_context_t* request_context) {
  // Adopt takes over the caller's reference without adding one, and the unnamed Ref gives it back
  // when the statement ends.
  cef_impl::Ref<cef_client_t>::Adopt(client);
  cef_impl::Ref<cef_dictionary_value_t>::Adopt(extra_info);
  cef_impl::Ref<cef_request_context_t>::Adopt(request_context);
}

}  // namespace

namespace cef_impl {

// Keep the returned set to put it back later with a second call.
BrowserFunctions InstallBrowserFunctions(const BrowserFunctions& functions) {
  return installed.Replace(functions);
}

}  // namespace cef_impl

int cef_browser_host_create_browser(const cef_window_info_t* window_info, cef_client_t* client,
                                    const cef_string_t* url,
                                    const cef_browser_settings_t* settings,
                                    cef_dictionary_value_t* extra_info,
                                    cef_request_context_t* request_context) {
  // The set is copied into a local, so the pointer tested is also the pointer called, even if
  // another set is installed in between.
  cef_impl::BrowserFunctions functions = installed.Get();
  if (functions.create_browser != nullptr) {
    // The references travel on with the call. Nothing is released on this path, so the installed
    // function has to account for them.
    return functions.create_browser(window_info, client, url, settings, extra_info,
                                    request_context);
  }
  ReleaseAll(client, extra_info, request_context);
  return 0;
}

// Same path as the function above, but the answer is the browser itself, or null when no creator
// is installed.
cef_browser_t* cef_browser_host_create_browser_sync(const cef_window_info_t* window_info,
                                                    cef_client_t* client, const cef_string_t* url,
                                                    const cef_browser_settings_t* settings,
                                                    cef_dictionary_value_t* extra_info,
                                                    cef_request_context_t* request_context) {
  cef_impl::BrowserFunctions functions = installed.Get();
  if (functions.create_browser_sync != nullptr) {
    return functions.create_browser_sync(window_info, client, url, settings, extra_info,
                                         request_context);
  }
  ReleaseAll(client, extra_info, request_context);
  return nullptr;
}

int cef_register_scheme_handler_factory(const cef_string_t* scheme_name,
                                        const cef_string_t* domain_name,
                                        cef_scheme_handler_factory_t* factory) {
  cef_impl::BrowserFunctions functions = installed.Get();
  if (functions.register_scheme_handler_factory != nullptr) {
    return functions.register_scheme_handler_factory(scheme_name, domain_name, factory);
  }
  // Only the factory is counted; the two names are plain strings and need no release.
  cef_impl::Ref<cef_scheme_handler_factory_t>::Adopt(factory);
  return 0;
}

// No references are handed in, so without an installed function there is nothing to release and
// the answer is 0.
int cef_clear_scheme_handler_factories(void) {
  cef_impl::BrowserFunctions functions = installed.Get();
  return functions.clear_scheme_handler_factories != nullptr
             ? functions.clear_scheme_handler_factories()
             : 0;
}
