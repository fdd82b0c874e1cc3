// IResourceRequestHandler and its adapter CEF_ResourceRequestHandlerClass: one request's cookies,
// its rewriting before it is sent, the handler that answers it, its redirects, response and
// completion. Called on CEF's IO thread; browser and frame wrappers are empty for a request of
// no browser. Handlers that hand CEF a filter or a resource handler hand it one reference; of
// several, the last one's goes to CEF and the others are released.
#pragma once

#include <cstdint>

#include "browser/control/handler_adapter.h"
#include "browser/core/browser.h"
#include "browser/core/continue_callbacks.h"
#include "browser/core/frame.h"
#include "browser/core/http_response.h"
#include "browser/core/request.h"
#include "platform/cef/include/cef_resource_request_handler.h"

class IResourceRequestHandler {
 public:
  virtual ~IResourceRequestHandler() = default;
  virtual CefRef<cef_cookie_access_filter_t> get_cookie_access_filter(
      CEF_BrowserClass& browser, CEF_FrameClass& frame, CEF_RequestClass& request) = 0;
  // RV_CANCEL, RV_CONTINUE, or RV_CONTINUE_ASYNC after continuing through the callback.
  virtual std::int32_t on_before_resource_load(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                               CEF_RequestClass& request,
                                               CEF_CallbackClass& callback) = 0;
  virtual CefRef<cef_resource_handler_t> get_resource_handler(CEF_BrowserClass& browser,
                                                              CEF_FrameClass& frame,
                                                              CEF_RequestClass& request) = 0;
  virtual void on_resource_redirect(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                    CEF_RequestClass& request, CEF_ResponseClass& response,
                                    cef_string_t* new_url) = 0;
  virtual std::int32_t on_resource_response(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                            CEF_RequestClass& request,
                                            CEF_ResponseClass& response) = 0;
  virtual void on_resource_load_complete(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                         CEF_RequestClass& request, CEF_ResponseClass& response,
                                         cef_urlrequest_status_t status,
                                         std::int64_t received_content_length) = 0;
  virtual void on_protocol_execution(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                     CEF_RequestClass& request, int* allow_os_execution) = 0;
};

class CEF_ResourceRequestHandlerClass
    : public CEF_HandlerAdapterClass<CEF_ResourceRequestHandlerClass,
                                     cef_resource_request_handler_t, IResourceRequestHandler> {
 public:
  CEF_ResourceRequestHandlerClass();
};
