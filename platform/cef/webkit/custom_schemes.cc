/*
 * Collects the custom schemes an application asks for and later makes them known to WebKit.
 * AddCustomScheme, reached through the C table, lower-cases, checks and stores a name with its
 * option bits. RegisterCustomSchemes then walks such a list, and the bits are first interpreted
 * there. A scheme added after that walk is not registered by it.
 */
#include "platform/cef/webkit/custom_schemes.h"

#include <algorithm>
#include <cctype>

#include "platform/cef/webkit/scheme_loads.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

// Schemes WebKit answers itself: never taken over.
constexpr const char* kBuiltIn[] = {"http", "https", "file", "data", "about", "blob",
                                    "javascript", "ftp", "ws", "wss", "view-source"};

// RFC 3986: a letter, then letters, digits, '+', '-' and '.'.
bool IsSchemeName(const std::string& name) {
  // The casts matter because the ctype functions are undefined for negative values, which
  // non-ASCII bytes can be. "app+v1" passes; "1app" and "my_app" do not.
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

struct SecurityOption {
  int option;
  void (*mark)(WebKitSecurityManager*, const char*);
};

// An option bit without a row here is stored with the scheme but marks nothing.
const SecurityOption kSecurityOptions[] = {
    {CEF_SCHEME_OPTION_LOCAL, &webkit_security_manager_register_uri_scheme_as_local},
    {CEF_SCHEME_OPTION_DISPLAY_ISOLATED,
     &webkit_security_manager_register_uri_scheme_as_display_isolated},
    {CEF_SCHEME_OPTION_SECURE, &webkit_security_manager_register_uri_scheme_as_secure},
    {CEF_SCHEME_OPTION_CORS_ENABLED, &webkit_security_manager_register_uri_scheme_as_cors_enabled},
};

}  // namespace

SchemeRegistrar::SchemeRegistrar() {
  table_.registrar.base.size = sizeof(cef_scheme_registrar_t);
  table_.registrar.add_custom_scheme = &AddCustomScheme;
  table_.owner = this;
}

int CEF_CALLBACK SchemeRegistrar::AddCustomScheme(cef_scheme_registrar_t* self,
                                                  const cef_string_t* scheme_name, int options) {
  // The cast holds because `registrar` is the first member of Table, so both share one address;
  // keep it first.
  SchemeRegistrar* owner = reinterpret_cast<Table*>(self)->owner;
  std::string name = Utf8(scheme_name);
  // Must come before the checks below: "HTTP" then matches the built-in "http", and "App" counts
  // as a repeat of "app".
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!IsSchemeName(name)) return 0;
  if (std::find(std::begin(kBuiltIn), std::end(kBuiltIn), name) != std::end(kBuiltIn)) return 0;
  auto& schemes = owner->schemes_;
  // The first registration wins; a repeat returns 0 and leaves the stored options alone.
  if (std::any_of(schemes.begin(), schemes.end(),
                  [&](const CustomScheme& s) { return s.name == name; })) {
    return 0;
  }
  schemes.push_back({name, options});
  return 1;
}

void RegisterCustomSchemes(WebKitWebContext* context, const std::vector<CustomScheme>& schemes) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  for (const CustomScheme& scheme : schemes) {
    webkit_web_context_register_uri_scheme(context, scheme.name.c_str(), &AnswerSchemeRequest,
                                           nullptr, nullptr);
    for (const SecurityOption& row : kSecurityOptions) {
      // Options combine, so LOCAL together with SECURE marks the scheme twice.
      if ((scheme.options & row.option) != 0) row.mark(security, scheme.name.c_str());
    }
  }
}

}  // namespace cef_webkit
