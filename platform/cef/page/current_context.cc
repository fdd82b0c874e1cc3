/*
 * Keeps a per-thread stack of entered contexts: entering pushes a counted reference, exiting
 * succeeds only for the innermost one, and the current context is the top or null.
 */
#include "platform/cef/page/current_context.h"

#include <vector>

namespace cef_page {
namespace {

thread_local std::vector<cef_impl::Ref<cef_v8context_t>> entered;

}  // namespace

void EnterContext(V8Context& context) {
  entered.push_back(cef_impl::Ref<cef_v8context_t>::Share(context.table()));
}

bool ExitContext(V8Context& context) {
  // After entering A and then B, exiting A fails and changes nothing until B has left.
  if (entered.empty() || entered.back().get() != context.table()) return false;
  entered.pop_back();
  return true;
}

V8Context* CurrentContext() {
  return entered.empty() ? nullptr : V8Context::Ours(entered.back().get());
}

}  // namespace cef_page
