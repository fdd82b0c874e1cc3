// The cef_v8value_t of the page side: one script value (a JSCValue) of a V8Context. Used on the
// thread of its context; a value of a released context is no longer valid and every member
// answers its neutral value.
//
// Numbers: a script has one number type; every number answers is_double. A whole number in the
// signed 32-bit range also answers is_int, one in the unsigned 32-bit range is_uint; -0, NaN and
// the infinities are doubles only. get_int_value and get_uint_value convert as the script's
// ToInt32 and ToUint32 do.
//
// Strings cross as UTF-8 inside the script engine: an unpaired surrogate becomes U+FFFD.
// get_string_value answers a string's text, and NULL for any other value.
//
// Exceptions thrown by a member that runs script (a getter or setter, a called function) are
// kept on the value (has_exception, get_exception); with set_rethrow_exceptions they go on to the
// calling script instead.
#pragma once

#include <jsc/jsc.h>

#include "platform/cef/include/cef_v8.h"
#include "platform/cef/page/v8_context.h"
#include "platform/cef/ref_counted.h"
#include "platform/glib/ref.h"

namespace cef_page {

class V8Value : public cef_impl::CountedObject<cef_v8value_t, V8Value> {
 public:
  V8Value(V8Context& context, glib::Ref<JSCValue> value, bool user_created);

  // A new value with one reference for the caller; nullptr when `value` is null.
  static cef_v8value_t* New(V8Context& context, glib::Ref<JSCValue> value,
                            bool user_created = false);

  JSCValue* js() const { return value_.get(); }
  V8Context& context() const { return *V8Context::Ours(context_.get()); }
  bool valid() const { return context().valid(); }
  // The native state of the object, when it was made through this API.
  ObjectState* state() const;

  // After a member ran script: keeps the exception it threw (or passes it on when rethrowing);
  // true when there was none.
  bool Settle(glib::Ref<JSCException> exception);

 private:
  friend struct V8ValueEntries;
  cef_impl::Ref<cef_v8context_t> context_;
  glib::Ref<JSCValue> value_;
  bool user_created_;
  bool rethrow_ = false;
  glib::Ref<JSCException> exception_;
};

// The value behind a table of this API that is still valid, or nullptr.
V8Value* ValidValue(cef_v8value_t* value);

}  // namespace cef_page
