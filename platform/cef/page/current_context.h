// The script contexts the calling thread has entered, innermost last (cef_v8context_t's enter
// and exit). The creators of script values make them in the innermost one; with none entered
// they make nothing.
#pragma once

#include "platform/cef/page/v8_context.h"

namespace cef_page {

// Holds a reference to the context until the matching exit.
void EnterContext(V8Context& context);
// False when `context` is not the innermost entered one (nothing changes then).
bool ExitContext(V8Context& context);
// The innermost entered context (borrowed), or nullptr.
V8Context* CurrentContext();

// Enters a context for a scope.
class ContextScope {
 public:
  explicit ContextScope(V8Context& context) : context_(context) { EnterContext(context_); }
  ~ContextScope() { ExitContext(context_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  V8Context& context_;
};

}  // namespace cef_page
