/*
 * Wraps a request context to remove scheme handler factories and clear stored HTTP credentials.
 * Both methods do their work inside Wrapped.
 */
#include "browser/core/request_context.h"

#include "browser/core/cef_string.h"

std::uint8_t CEF_PreferenceManagerClass::Init(void*) { return 0; }

void CEF_PreferenceManagerClass::Kill(std::uint8_t) {}

std::uint8_t CEF_RequestContextClass::Init(void* address) {
  return InitTable(address, {-111, "CEF_RequestContextClass"});
}

int CEF_RequestContextClass::unregister_scheme_handler_factory(std::string_view scheme,
                                                               std::string_view domain) {
  CEF_StringClass schemeText, domainText;
  // "" and "  " count as no domain, while " a" is passed on with its space.
  bool hasDomain = domain.find_first_not_of(' ') != std::string_view::npos;
  return Wrapped(Label<"unregister_scheme_handler_factory">(), 0, [&] {
    schemeText.SetValue(Corvex(scheme));
    if (hasDomain) domainText.SetValue(Corvex(domain));
    // A null domain and an empty domain string are different arguments, so a blank domain is
    // passed as null.
    const cef_string_t* domainName = hasDomain ? domainText.GetReference() : nullptr;
    return Call(Label<"unregister_scheme_handler_factory">(),
                &cef_request_context_t::register_scheme_handler_factory,
                static_cast<const cef_string_t*>(schemeText.GetReference()), domainName, nullptr);
  });
}

void CEF_RequestContextClass::clear_http_auth_credentials(CEF_CompletedCallbackClass& callback) {
  Wrapped(Label<"clear_http_auth_credentials">(), 0, [&] {
    // NewReference is evaluated inside the callable, so no reference is made that CEF would not
    // receive.
    Call(Label<"clear_http_auth_credentials">(), &cef_request_context_t::clear_http_auth_credentials,
         callback.NewReference());
    return 0;
  });
}
