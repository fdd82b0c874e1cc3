// ILoadHandler and its adapter CEF_LoadHandlerClass: a browser's loading state and each frame's
// load start, end and failure. Handlers are called on CEF's UI thread.
#pragma once

#include "browser/control/handler_adapter.h"
#include "browser/core/browser.h"
#include "browser/core/frame.h"
#include "platform/cef/include/cef_load_handler.h"

class ILoadHandler {
 public:
  virtual ~ILoadHandler() = default;
  virtual void on_loading_state_change(CEF_BrowserClass& browser, int isLoading, int canGoBack,
                                       int canGoForward) = 0;
  virtual void on_load_start(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                             cef_transition_type_t transition_type) = 0;
  virtual void on_load_end(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                           int httpStatusCode) = 0;
  virtual void on_load_error(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                             cef_errorcode_t errorCode, const cef_string_t* errorText,
                             const cef_string_t* failedUrl) = 0;
};

class CEF_LoadHandlerClass
    : public CEF_HandlerAdapterClass<CEF_LoadHandlerClass, cef_load_handler_t, ILoadHandler> {
 public:
  CEF_LoadHandlerClass();
};
