/*
 * Finds the client's handler for one request by going from the client to its request handler and
 * asking that one, with the references ScopeOf gathered on the GUI thread.
 */
#include "platform/cef/webkit/resource_request_handler.h"

#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/handler_calls.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {

RequestScope ScopeOf(BrowserView& view) {
  return {view.client(), cef_impl::Ref<cef_browser_t>::Share(view.object().browser()),
          cef_impl::Ref<cef_frame_t>::Share(view.object().main_frame())};
}

cef_impl::Ref<cef_resource_request_handler_t> ResourceRequestHandlerFor(
    const RequestScope& scope, cef_request_t* request, bool is_navigation,
    std::u16string_view initiator) {
  cef_impl::Ref<cef_request_handler_t> handler =
      HandlerOf(scope.client.get(), &cef_client_t::get_request_handler);
  // A CEF handler structure may leave a function null, so it is tested before the call.
  if (!handler || handler.get()->get_resource_request_handler == nullptr) return {};
  // A local copy, so that the text lent to the handler lasts until the call returns.
  const std::u16string initiator_text(initiator);
  cef_string_t initiator_arg = Borrowed(initiator_text);
  int disable_default_handling = 0;
  cef_request_handler_t* h = handler.get();
  // The returned reference is the caller's to release, so it is adopted without adding another.
  return cef_impl::Ref<cef_resource_request_handler_t>::Adopt(h->get_resource_request_handler(
      h, Give<cef_browser_t>{scope.browser.get()}, Give<cef_frame_t>{scope.frame.get()},
      Give<cef_request_t>{request}, is_navigation ? 1 : 0, 0, &initiator_arg,
      &disable_default_handling));
}

}  // namespace cef_webkit
