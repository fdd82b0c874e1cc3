// IKeyboardHandler and its adapter CEF_KeyboardHandlerClass: key events before and after the
// page saw them. Handlers are called on CEF's UI thread and get a copy of CEF's key event.
#pragma once

#include <cstdint>

#include "browser/control/handler_adapter.h"
#include "browser/core/browser.h"
#include "platform/cef/include/cef_keyboard_handler.h"

class IKeyboardHandler {
 public:
  virtual ~IKeyboardHandler() = default;
  // Non-zero takes the event from the page; `*is_keyboard_shortcut` is CEF's own flag.
  virtual std::int32_t on_pre_key_event(CEF_BrowserClass& browser, cef_key_event_t& event,
                                        cef_event_handle_t os_event,
                                        int* is_keyboard_shortcut) = 0;
  virtual std::int32_t on_key_event(CEF_BrowserClass& browser, cef_key_event_t& event,
                                    cef_event_handle_t os_event) = 0;
};

class CEF_KeyboardHandlerClass
    : public CEF_HandlerAdapterClass<CEF_KeyboardHandlerClass, cef_keyboard_handler_t,
                                     IKeyboardHandler> {
 public:
  CEF_KeyboardHandlerClass();
};
