/*
 * Compiles a script of small helper functions in a context and runs script functions from native
 * code without disturbing an exception that is already pending there. The constructor evaluates
 * the script and stores the functions by index; Call picks one and passes it to CallFunction,
 * which does the exception handling through TakeException. If the script does not yield an array,
 * the slots stay null and calls come back with neither result nor exception.
 */
#include "platform/cef/page/js_helpers.h"

#include <vector>

namespace cef_page {
namespace {

// Evaluated once per context; answers the helpers as an array in the order of Helper.
constexpr char kHelpersSource[] = R"JS((function () {
  'use strict';
  const is = Object.is, keys = Object.keys, defineProperty = Object.defineProperty;
  const apply = Reflect.apply, reflectGet = Reflect.get, reflectSet = Reflect.set;
  const DateClass = Date, PromiseClass = Promise, ArrayClass = Array, ProxyClass = Proxy;
  const getTime = Date.prototype.getTime;
  const listen = typeof addEventListener === 'function' ? addEventListener : null;
  const global = globalThis, ErrorEventClass = typeof ErrorEvent === 'function' ? ErrorEvent : null;
  const unhandled = {};
  return [
    (a, b) => is(a, b),
    (o) => keys(o),
    (v) => v instanceof DateClass,
    (v) => v instanceof PromiseClass,
    (d) => apply(getTime, d, []),
    (ms) => new DateClass(ms),
    (n) => new ArrayClass(n),
    (native, name) => {
      const f = function (...args) { return native(this, args); };
      defineProperty(f, 'name', { value: name });
      return f;
    },
    (f, self, args) => apply(f, self, args),
    (o, key, value, enumerable, configurable, writable) =>
        defineProperty(o, key, { value, enumerable, configurable, writable }),
    (o, key, get, set, enumerable, configurable) => defineProperty(o, key, {
      get() { return get(this, key); },
      set(value) { set(this, key, value); },
      enumerable, configurable }),
    (target, get, set) => new ProxyClass(target, {
      get(t, key, receiver) {
        if (typeof key === 'string') {
          const value = get(key, receiver);
          if (value !== unhandled) return value;
        }
        return reflectGet(t, key, receiver);
      },
      set(t, key, value, receiver) {
        if (typeof key === 'string' && set(key, value, receiver) === true) return true;
        return reflectSet(t, key, value, receiver);
      },
    }),
    unhandled,
    (report) => {
      if (listen === null || ErrorEventClass === null) return;
      apply(listen, global, ['error', (event) => {
        if (event instanceof ErrorEventClass) {
          report(String(event.message), String(event.filename), event.lineno | 0,
                 event.colno | 0);
        }
      }]);
    },
  ];
})())JS";

}  // namespace

// The context owns the exception it answers, so a reference is taken before clearing drops the
// context's own. Null when nothing is pending.
glib::Ref<JSCException> TakeException(JSCContext* context) {
  JSCException* exception = jsc_context_get_exception(context);
  if (exception == nullptr) return {};
  auto held = glib::Ref<JSCException>::Share(exception);
  jsc_context_clear_exception(context);
  return held;
}

ScriptCall CallFunction(JSCValue* function, std::initializer_list<JSCValue*> arguments) {
  ScriptCall call;
  // A null function is a helper that could not be made. Both fields stay null then, so a caller
  // cannot read a missing exception as success.
  if (function == nullptr) return call;
  JSCContext* context = jsc_value_get_context(function);
  // An exception left from before is set aside; otherwise it would be taken for one thrown by this
  // call.
  glib::Ref<JSCException> earlier = TakeException(context);
  std::vector<JSCValue*> list(arguments);
  auto result = glib::Ref<JSCValue>::Adopt(jsc_value_function_callv(
      function, static_cast<guint>(list.size()), list.empty() ? nullptr : list.data()));
  // Taken before the earlier exception is put back, or the two would be mixed up.
  call.exception = TakeException(context);
  if (earlier) jsc_context_throw_exception(context, earlier.get());
  // JSC hands back a value even when the call threw, so it is kept only without an exception.
  if (!call.exception) call.result = std::move(result);
  return call;
}

JSHelpers::JSHelpers(JSCContext* context) {
  glib::Ref<JSCException> earlier = TakeException(context);
  auto all = glib::Ref<JSCValue>::Adopt(jsc_context_evaluate_with_source_uri(
      context, kHelpersSource, -1, "orvalt:helpers", 1));
  // A failure of the helper script itself is dropped here, so that it does not show up as an error
  // of whatever runs next in the context.
  TakeException(context);
  if (earlier) jsc_context_throw_exception(context, earlier.get());
  if (!all || !jsc_value_is_array(all.get())) return;
  // The position in the script's array is the enum's number: entry 0 is kIs, entry 1 kKeys. Adding
  // a helper means changing both lists at the same place.
  for (int i = 0; i < static_cast<int>(Helper::kCount); ++i) {
    helpers_[i] = glib::Ref<JSCValue>::Adopt(
        jsc_value_object_get_property_at_index(all.get(), static_cast<guint>(i)));
  }
}

ScriptCall JSHelpers::Call(Helper helper, std::initializer_list<JSCValue*> arguments) const {
  return CallFunction(Get(helper), arguments);
}

}  // namespace cef_page
