/*
 * Registers the resource callbacks the adapter serves: those that return an answer with kLast, the
 * void ones, which have none to choose between handlers, with kNone.
 */
#include "browser/control/resource_request_handler.h"

CEF_ResourceRequestHandlerClass::CEF_ResourceRequestHandlerClass()
    : CEF_HandlerAdapterClass("CEF_RRH") {
  CEF_ADAPTER_SERVES(get_cookie_access_filter, kLast);
  CEF_ADAPTER_SERVES(on_before_resource_load, kLast);
  CEF_ADAPTER_SERVES(get_resource_handler, kLast);
  CEF_ADAPTER_SERVES(on_resource_redirect, kNone);
  CEF_ADAPTER_SERVES(on_resource_response, kLast);
  CEF_ADAPTER_SERVES(on_resource_load_complete, kNone);
  CEF_ADAPTER_SERVES(on_protocol_execution, kNone);
}
