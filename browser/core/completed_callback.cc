/*
 * Routes CEF's completion call from the table entry through Forward to on_complete, which tells
 * the handlers in registration order.
 */
#include "browser/core/completed_callback.h"

#include <algorithm>

CEF_CompletedCallbackClass::CEF_CompletedCallbackClass() : CEF_BuiltTableClass("CEF_CC") {
  Table_T.table.on_complete = &Forward<&CEF_CompletedCallbackClass::on_complete>;
}

void CEF_CompletedCallbackClass::Init(std::int32_t callbackId, std::uint8_t autoDispose) {
  CallbackId = callbackId;
  AutoDispose = autoDispose;
}

void CEF_CompletedCallbackClass::AddHandler(ICompletedCallbackHandler* handler) {
  Handlers.push_back(handler);
}

void CEF_CompletedCallbackClass::RemoveHandler(ICompletedCallbackHandler* handler) {
  std::erase(Handlers, handler);
}

void CEF_CompletedCallbackClass::on_complete() {
  Log("!!on on_complete");
  for (ICompletedCallbackHandler* handler : Handlers) handler->on_complete(CallbackId);
  // Must stay last: giving up the creator's reference can end the object's life, so Handlers and
  // CallbackId have to be read before it.
  if (AutoDispose != 0) ReleaseAndDisposeWhenNoLongerReferenced();
}
