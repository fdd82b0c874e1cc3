// The custom schemes the application registers during cef_initialize, and the registrar it
// registers them through.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "platform/cef/include/cef_scheme_registrar.h"

namespace cef_webkit {

struct CustomScheme {
  std::string name;  // lower case
  int options = CEF_SCHEME_OPTION_NONE;
};

// The registrar handed to on_register_custom_schemes; valid while it lives.
class SchemeRegistrar {
 public:
  SchemeRegistrar();
  SchemeRegistrar(const SchemeRegistrar&) = delete;
  SchemeRegistrar& operator=(const SchemeRegistrar&) = delete;

  cef_scheme_registrar_t* table() { return &table_.registrar; }
  const std::vector<CustomScheme>& schemes() const { return schemes_; }

 private:
  static int CEF_CALLBACK AddCustomScheme(cef_scheme_registrar_t* self,
                                          const cef_string_t* scheme_name, int options);
  struct Table {
    cef_scheme_registrar_t registrar{};
    SchemeRegistrar* owner = nullptr;
  } table_;
  std::vector<CustomScheme> schemes_;
};

// Registers the schemes on `context` with their security options; their requests go to the
// program's resource handlers (scheme_loads.h).
void RegisterCustomSchemes(WebKitWebContext* context, const std::vector<CustomScheme>& schemes);

}  // namespace cef_webkit
