// Calling the client's handlers: the client is asked for the handler on each use, the handler's
// reference goes back after the call, and a missing client, handler or member answers the
// neutral value. Tables passed into a callback go with a new reference each (Give), which the
// callee releases; strings are borrowed for the call.
#pragma once

#include <utility>

#include "platform/cef/include/cef_client.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

// Converts to the table with one reference added, for the callee; only when the call happens.
template <typename Table>
struct Give {
  Table* table;
  operator Table*() const {
    if (table != nullptr) cef_impl::BaseOf(table)->add_ref(cef_impl::BaseOf(table));
    return table;
  }
};

template <typename Handler>
using HandlerGetter = Handler* (CEF_CALLBACK* cef_client_t::*)(cef_client_t*);

// The client's handler from `getter`, with its reference; empty when there is none.
template <typename Handler>
cef_impl::Ref<Handler> HandlerOf(cef_client_t* client, HandlerGetter<Handler> getter) {
  if (client == nullptr || client->*getter == nullptr) return {};
  return cef_impl::Ref<Handler>::Adopt((client->*getter)(client));
}

// Calls `member` of the handler and answers its result; `neutral` when it cannot be called.
template <typename Handler, typename R, typename... Params, typename... Args>
R Ask(cef_client_t* client, HandlerGetter<Handler> getter,
      R(CEF_CALLBACK* Handler::*member)(Handler*, Params...), R neutral, Args&&... args) {
  cef_impl::Ref<Handler> handler = HandlerOf(client, getter);
  if (!handler || handler.get()->*member == nullptr) return neutral;
  return (handler.get()->*member)(handler.get(), std::forward<Args>(args)...);
}

// Calls a member without a result.
template <typename Handler, typename... Params, typename... Args>
void Tell(cef_client_t* client, HandlerGetter<Handler> getter,
          void(CEF_CALLBACK* Handler::*member)(Handler*, Params...), Args&&... args) {
  cef_impl::Ref<Handler> handler = HandlerOf(client, getter);
  if (!handler || handler.get()->*member == nullptr) return;
  (handler.get()->*member)(handler.get(), std::forward<Args>(args)...);
}

}  // namespace cef_webkit
