// IFocusHandler and its adapter CEF_FocusHandlerClass: keyboard focus leaving, entering and
// reaching a browser. Handlers are called on CEF's UI thread.
#pragma once

#include <cstdint>

#include "browser/control/handler_adapter.h"
#include "browser/core/browser.h"
#include "platform/cef/include/cef_focus_handler.h"

class IFocusHandler {
 public:
  virtual ~IFocusHandler() = default;
  virtual void on_take_focus(CEF_BrowserClass& browser, int next) = 0;
  // Non-zero keeps the focus from the browser.
  virtual std::int32_t on_set_focus(CEF_BrowserClass& browser, cef_focus_source_t source) = 0;
  virtual void on_got_focus(CEF_BrowserClass& browser) = 0;
};

class CEF_FocusHandlerClass
    : public CEF_HandlerAdapterClass<CEF_FocusHandlerClass, cef_focus_handler_t, IFocusHandler> {
 public:
  CEF_FocusHandlerClass();
};
