// CEF_CompletedCallbackClass: the library-built completion callback. CEF calls it once, on its
// own thread, when an asynchronous operation (clearing credentials) is done; it calls every
// handler with its callback id and, when so set up, gives up its creator's reference so that it
// goes with CEF's. Handlers are registered before the callback is handed to CEF.
#pragma once

#include <cstdint>
#include <vector>

#include "browser/core/built_table.h"
#include "platform/cef/include/cef_callbacks.h"

class ICompletedCallbackHandler {
 public:
  virtual ~ICompletedCallbackHandler() = default;
  virtual void on_complete(std::int32_t callbackId) = 0;
};

inline constexpr std::int32_t kCompletedCallbackMarker = 0x174;

class CEF_CompletedCallbackClass
    : public CEF_BuiltTableClass<CEF_CompletedCallbackClass, cef_completion_callback_t,
                                 kCompletedCallbackMarker> {
 public:
  CEF_CompletedCallbackClass();

  using CEF_BuiltTableClass::Init;
  void Init(std::int32_t callbackId, std::uint8_t autoDispose);
  virtual void AddHandler(ICompletedCallbackHandler* handler);
  // Removes every record of the handler.
  virtual void RemoveHandler(ICompletedCallbackHandler* handler);
  virtual void on_complete();

  std::vector<ICompletedCallbackHandler*> Handlers;
  std::int32_t CallbackId = 0;
  std::uint8_t AutoDispose = 0;
};
