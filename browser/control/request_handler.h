// IRequestHandler and its adapter CEF_RequestHandlerClass: navigations before they start, new
// tabs, authentication and certificate questions, the page process's life. The adapter also
// answers CEF's request for a resource-request handler with the one adapter it holds, asking no
// handler. Handlers are called on CEF's threads; a handler that answers a challenge later takes
// its own reference to the callback first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "browser/control/handler_adapter.h"
#include "browser/control/resource_request_handler.h"
#include "browser/core/browser.h"
#include "browser/core/continue_callbacks.h"
#include "browser/core/frame.h"
#include "browser/core/request.h"
#include "platform/cef/include/cef_request_handler.h"

class IRequestHandler {
 public:
  virtual ~IRequestHandler() = default;
  // Non-zero cancels the navigation.
  virtual std::int32_t on_before_browse(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                        CEF_RequestClass& request, int user_gesture,
                                        int is_redirect) = 0;
  virtual std::int32_t on_open_urlfrom_tab(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                           const cef_string_t* target_url,
                                           cef_window_open_disposition_t target_disposition,
                                           int user_gesture) = 0;
  // Non-zero: the handler answers through the callback.
  virtual std::int32_t get_auth_credentials(CEF_BrowserClass& browser,
                                            const cef_string_t* origin_url, int isProxy,
                                            const cef_string_t* host, int port,
                                            const cef_string_t* realm, const cef_string_t* scheme,
                                            CEF_AuthCallbackClass& callback) = 0;
  // Non-zero: the handler answers through the callback. `ssl_info` is borrowed for the call.
  virtual std::int32_t on_certificate_error(CEF_BrowserClass& browser, cef_errorcode_t cert_error,
                                            const cef_string_t* request_url,
                                            cef_sslinfo_t* ssl_info,
                                            CEF_CallbackClass& callback) = 0;
  // The certificates and the callback are borrowed for the call.
  virtual std::int32_t on_select_client_certificate(
      CEF_BrowserClass& browser, int isProxy, const cef_string_t* host, int port,
      std::size_t certificatesCount, cef_x509certificate_t* const* certificates,
      cef_select_client_certificate_callback_t* callback) = 0;
  virtual void on_render_view_ready(CEF_BrowserClass& browser) = 0;
  virtual void on_render_process_terminated(CEF_BrowserClass& browser,
                                            cef_termination_status_t status, int error_code,
                                            const cef_string_t* error_string) = 0;
};

class CEF_RequestHandlerClass
    : public CEF_HandlerAdapterClass<CEF_RequestHandlerClass, cef_request_handler_t,
                                     IRequestHandler> {
 public:
  CEF_RequestHandlerClass();

  // Holds one reference to `adapter`, which CEF gets for every request from then on.
  void SetResourceRequestHandler(CEF_ResourceRequestHandlerClass& adapter);
  // Lets the held adapter go; CEF gets none for later requests.
  void ClearResourceRequestHandler();

  // The held adapter with one reference for CEF, or none.
  cef_resource_request_handler_t* get_resource_request_handler(
      cef_browser_t* browser, cef_frame_t* frame, cef_request_t* request, int is_navigation,
      int is_download, const cef_string_t* request_initiator, int* disable_default_handling);

 private:
  std::mutex resourceRequestHandlerLock_;
  CefRef<cef_resource_request_handler_t> ResourceRequestHandler;
};
