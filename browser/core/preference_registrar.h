// CEF_PreferenceRegistrarClass: wraps the registrar CEF hands to the browser-process handler's
// on_register_custom_preferences; valid only during that call. The library adds no preferences.
#pragma once

#include <cstdint>

#include "browser/core/scoped_table.h"
#include "platform/cef/include/cef_preference.h"

class CEF_PreferenceRegistrarClass : public CEF_ScopedTableClass<cef_preference_registrar_t> {
 public:
  CEF_PreferenceRegistrarClass();

  using CEF_BaseScopedClass::Init;
  std::uint8_t Init(cef_preference_registrar_t* address);
};
