// CEF_SchemeRegistrarClass: wraps the registrar CEF hands to the application object's
// on_register_custom_schemes; valid only during that call.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/core/scoped_table.h"
#include "platform/cef/include/cef_scheme_registrar.h"

class CEF_SchemeRegistrarClass : public CEF_ScopedTableClass<cef_scheme_registrar_t> {
 public:
  CEF_SchemeRegistrarClass();

  using CEF_BaseScopedClass::Init;
  std::uint8_t Init(cef_scheme_registrar_t* address);
  // Registers the name in lower case without trailing spaces; CEF's answer (0 refused).
  int add_Custom_Scheme(std::string_view name, int options);
};
