// The built-in functions the script-value layer relies on, taken from a context's global object
// once, before the page's own scripts run, so that a page which replaces Object.keys or
// Date.prototype.getTime cannot change what the layer reads. Each helper is a script function of
// that context; Call runs one with the exception cleared from the context and handed back.
#pragma once

#include <jsc/jsc.h>

#include <initializer_list>

#include "platform/glib/ref.h"

namespace cef_page {

enum class Helper {
  kIs,              // (a, b): Object.is
  kKeys,            // (object): its own enumerable keys
  kIsDate,          // (value): a Date
  kIsPromise,       // (value): a Promise
  kTime,            // (date): milliseconds since 1970
  kNewDate,         // (milliseconds): a new Date
  kNewArray,        // (length): a new Array of that many empty entries
  kWrap,            // (native, name): a function passing (this, arguments) to native
  kCall,            // (function, this, arguments): the call's result
  kDefine,          // (object, key, value, enumerable, configurable, writable)
  kDefineAccessor,  // (object, key, get, set, enumerable, configurable): get(this, key),
                    // set(this, key, value)
  kIntercept,       // (target, get, set): a Proxy asking get(key, receiver) and
                    // set(key, value, receiver) first
  kUnhandled,       // the value get answers when the key is not intercepted (not a function)
  kListenForErrors,  // (report): report(message, source, line, column) for each uncaught error
  kCount
};

struct ScriptCall {
  glib::Ref<JSCValue> result;        // null when the call threw
  glib::Ref<JSCException> exception;  // set when it threw
};

class JSHelpers {
 public:
  // Takes the built-ins from `context` as they are now.
  explicit JSHelpers(JSCContext* context);

  JSCValue* Get(Helper helper) const { return helpers_[static_cast<int>(helper)].get(); }
  ScriptCall Call(Helper helper, std::initializer_list<JSCValue*> arguments) const;

 private:
  glib::Ref<JSCValue> helpers_[static_cast<int>(Helper::kCount)];
};

// Runs `function` with the arguments; any exception is taken out of the function's context.
ScriptCall CallFunction(JSCValue* function, std::initializer_list<JSCValue*> arguments);
// The exception pending in the context, taken out of it.
glib::Ref<JSCException> TakeException(JSCContext* context);

}  // namespace cef_page
