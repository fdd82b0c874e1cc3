// CEF_BaseScopedClass: base of the wrappers of CEF's registrars, which are valid only during the
// callback that hands them over. Not counted; the wrapper never deletes the structure.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "browser/core/base_class.h"
#include "platform/cef/include/cef_base.h"

class CEF_BaseScopedClass : public CEF_BaseClass {
 public:
  CEF_BaseScopedClass();

  virtual void Init(cef_base_scoped_t* address, std::string_view name);
  // Prefixes "[CEF_BaseScopedClass name] ".
  void Log(std::string_view text, int force = 0) override;

  std::recursive_mutex SyncRoot;
  std::string ObjectName;  // 30 characters, padded with spaces
  cef_base_scoped_t* ObjectAddress = nullptr;
  std::uint8_t Inited = 0;
};
