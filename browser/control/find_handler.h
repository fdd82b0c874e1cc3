// IFindHandler and its adapter CEF_FindHandlerClass: results of the host's find as they are
// counted. Handlers are called on CEF's UI thread.
#pragma once

#include "browser/control/handler_adapter.h"
#include "browser/core/browser.h"
#include "platform/cef/include/cef_find_handler.h"

class IFindHandler {
 public:
  virtual ~IFindHandler() = default;
  virtual void on_find_result(CEF_BrowserClass& browser, int identifier, int count,
                              const cef_rect_t* selectionRect, int activeMatchOrdinal,
                              int finalUpdate) = 0;
};

class CEF_FindHandlerClass
    : public CEF_HandlerAdapterClass<CEF_FindHandlerClass, cef_find_handler_t, IFindHandler> {
 public:
  CEF_FindHandlerClass();
};
