// Calls from script into the native objects of this API: a function's handler, an object's
// accessor and interceptor. Each hands the native side values of the context (borrowed for the
// call), takes its result, and turns an exception text it set into a script exception
// (jsc_context_throw). Run on the context's thread inside a native function call.
#pragma once

#include <jsc/jsc.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/cef/page/object_registry.h"
#include "platform/cef/page/v8_context.h"
#include "platform/glib/ref.h"

namespace cef_page {

// The handler's result; null (undefined) when it did not handle the call or threw.
glib::Ref<JSCValue> CallHandler(V8Context& context, const ObjectState& state, JSCValue* self,
                                const std::vector<JSCValue*>& arguments);

// An accessor's answer for the property `key` of `self`.
glib::Ref<JSCValue> CallAccessorGet(V8Context& context, const ObjectState& state, JSCValue* self,
                                    std::string_view key);
void CallAccessorSet(V8Context& context, const ObjectState& state, JSCValue* self,
                     std::string_view key, JSCValue* value);

// An interceptor's answer for `key` (an array index goes to the by-index members); empty when it
// did not take the key.
std::optional<glib::Ref<JSCValue>> CallInterceptorGet(V8Context& context,
                                                      const ObjectState& state,
                                                      std::string_view key, JSCValue* object);
// Whether the interceptor took the write.
bool CallInterceptorSet(V8Context& context, const ObjectState& state, std::string_view key,
                        JSCValue* object, JSCValue* value);

}  // namespace cef_page
