/*
 * Fills CEF's request-handler table and keeps the one resource-request adapter that CEF is given
 * for its requests. The constructor connects the table, with get_resource_request_handler wired by
 * hand because it answers from the held reference instead of asking handlers. Setting, clearing
 * and reading that reference share one lock.
 */
#include "browser/control/request_handler.h"

#include <utility>

CEF_RequestHandlerClass::CEF_RequestHandlerClass() : CEF_HandlerAdapterClass("CEF_RH") {
  CEF_ADAPTER_SERVES(on_before_browse, kFirstNonZero);
  CEF_ADAPTER_SERVES(on_open_urlfrom_tab, kFirstNonZero);
  Table_T.table.get_resource_request_handler =
      &Forward<&CEF_RequestHandlerClass::get_resource_request_handler>;
  CEF_ADAPTER_SERVES(get_auth_credentials, kFirstNonZero);
  CEF_ADAPTER_SERVES(on_certificate_error, kFirstNonZero);
  CEF_ADAPTER_SERVES(on_select_client_certificate, kFirstNonZero);
  CEF_ADAPTER_SERVES(on_render_view_ready, kNone);
  CEF_ADAPTER_SERVES(on_render_process_terminated, kNone);
}

void CEF_RequestHandlerClass::SetResourceRequestHandler(CEF_ResourceRequestHandlerClass& adapter) {
  CefRef<cef_resource_request_handler_t> held = adapter.NewReference();
  std::scoped_lock lock(resourceRequestHandlerLock_);
  std::swap(ResourceRequestHandler, held);
}

void CEF_RequestHandlerClass::ClearResourceRequestHandler() {
  // Declared before the lock, so it is destroyed after the lock is released. The old adapter's
  // last release, and whatever that sets off, then runs outside the lock;
  // SetResourceRequestHandler orders its variables the same way.
  CefRef<cef_resource_request_handler_t> dropped;
  std::scoped_lock lock(resourceRequestHandlerLock_);
  std::swap(ResourceRequestHandler, dropped);
}

cef_resource_request_handler_t* CEF_RequestHandlerClass::get_resource_request_handler(
    cef_browser_t* browser, cef_frame_t* frame, cef_request_t* request, int, int,
    const cef_string_t*, int*) {
  CEF_BrowserClass browserWrapper;
  CEF_FrameClass frameWrapper;
  CEF_RequestClass requestWrapper;
  browserWrapper.Adopt(browser);
  frameWrapper.Adopt(frame);
  requestWrapper.Adopt(request);
  Log("!!on get_resource_request_handler");
  std::scoped_lock lock(resourceRequestHandlerLock_);
  // The new reference is taken under the lock, so a clear on another thread cannot drop the
  // adapter in between.
  return ResourceRequestHandler.NewReference();
}
