// Script functions whose calls run native code. A function keeps only a weak hold on its
// context: once the context is released or gone, calling it does nothing and answers undefined,
// so a page that keeps the function does not keep the context alive.
#pragma once

#include <jsc/jsc.h>

#include <functional>
#include <string_view>
#include <vector>

#include "platform/cef/page/v8_context.h"
#include "platform/glib/ref.h"

namespace cef_page {

// One call: `self` is the script's `this` (null for a plain native), the arguments in order.
// Answers the result (null for undefined); a call that throws uses jsc_context_throw.
using NativeCall = std::function<glib::Ref<JSCValue>(V8Context& context, JSCValue* self,
                                                     const std::vector<JSCValue*>& arguments)>;

// A function given only its arguments, for the layer's own scripts.
glib::Ref<JSCValue> NewNative(V8Context& context, std::string_view name, NativeCall call);
// A function for page scripts: it has the name and receives `this` too.
glib::Ref<JSCValue> NewMethod(V8Context& context, std::string_view name, NativeCall call);

}  // namespace cef_page
