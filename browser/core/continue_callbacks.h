// Wrappers of the callbacks CEF hands the program to resume a paused operation: a request
// (CEF_CallbackClass), an authentication challenge (CEF_AuthCallbackClass) and a download
// (CEF_BeforeDownloadCallbackClass). Each is answered once; any thread may answer.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_callbacks.h"

class CEF_CallbackClass : public CEF_WrappedTableClass<cef_callback_t, "CEF_CallbackClass"> {
 public:
  std::uint8_t Init(void* address) override;
  CEF_WRAPPED_CALL(Continue, cont, cont)
  CEF_WRAPPED_CALL(cancel, cancel)
};

class CEF_AuthCallbackClass
    : public CEF_WrappedTableClass<cef_auth_callback_t, "CEF_AuthCallbackClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // Both texts as ANSI in the default code page, trailing spaces kept.
  void cont(std::string_view userName, std::string_view password);
  void cont(const Corvex& userName, const Corvex& password);
  CEF_WRAPPED_CALL(cancel, cancel)
};

class CEF_BeforeDownloadCallbackClass
    : public CEF_WrappedTableClass<cef_before_download_callback_t,
                                   "CEF_BeforeDownloadCallbackClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // cont (address of the CEF string of the path, show dialog).
  CEF_WRAPPED_CALL(cont, cont)
};
