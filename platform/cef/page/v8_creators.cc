/*
 * Fills a table of creators and hands it to InstallV8Functions. Undefined, null, booleans, numbers
 * and strings go through Create, which finds the current context, makes a JSCValue in it and wraps
 * it with V8Value::New; dates and arrays are built by a script helper of the context. Objects and
 * functions are also registered in the context's objects() with an ObjectState that holds their
 * native accessor, interceptor or handler. The native closures refer to that state weakly, so a
 * script that keeps a function or proxy does not keep the state alive through it.
 */
#include "platform/cef/page/v8_creators.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/cef/include/cef_time.h"
#include "platform/cef/page/current_context.h"
#include "platform/cef/page/handler_calls.h"
#include "platform/cef/page/native_function.h"
#include "platform/cef/page/v8_value.h"
#include "platform/cef/strings.h"
#include "platform/cef/v8_functions.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

using Value = glib::Ref<JSCValue>;

// A context that is still current but no longer valid counts as none, so the creators need a
// single null test.
V8Context* Current() {
  V8Context* context = CurrentContext();
  return context != nullptr && context->valid() ? context : nullptr;
}

// A new value of the current context made by `make`, marked as made through this API.
template <typename Make>
cef_v8value_t* Create(Make make) {
  V8Context* context = Current();
  if (context == nullptr) return nullptr;
  return V8Value::New(*context, Value::Adopt(make(context->js())), true);
}

// The int, uint and double creators all end here: a double holds every 32-bit integer exactly, so
// 4294967295 arrives unchanged.
cef_v8value_t* CreateNumber(double number) {
  return Create([&](JSCContext* c) { return jsc_value_new_number(c, number); });
}

// A key that is not a string, such as a symbol, gives the empty text, and so does an empty
// argument list.
std::string KeyOf(const std::vector<JSCValue*>& arguments) {
  if (arguments.empty() || !jsc_value_is_string(arguments[0])) return {};
  glib::UniquePtr<char> text(jsc_value_to_string(arguments[0]));
  return text ? std::string(text.get()) : std::string();
}

JSCValue* At(const std::vector<JSCValue*>& arguments, size_t index) {
  return index < arguments.size() ? arguments[index] : nullptr;
}

// The Proxy of an object with an interceptor: its traps ask the interceptor first.
Value Intercepted(V8Context& context, Value target, std::weak_ptr<ObjectState> weak) {
  // An empty optional means that the interceptor gave no answer; the kUnhandled marker then says
  // so to the script side, which keeps that case apart from a property whose value is undefined.
  // The marker is also the answer once the state is gone.
  Value get = NewNative(context, "get", [weak](V8Context& c, JSCValue*, const auto& arguments) {
    std::shared_ptr<ObjectState> held = weak.lock();
    std::optional<Value> value;
    if (held) value = CallInterceptorGet(c, *held, KeyOf(arguments), At(arguments, 1));
    return value ? *value : Value::Share(c.helpers().Get(Helper::kUnhandled));
  });
  // The two arguments after the key are handed on in reverse, argument 2 before argument 1. The
  // boolean result tells the script side whether the interceptor took the assignment; it is false
  // once the state is gone.
  Value set = NewNative(context, "set", [weak](V8Context& c, JSCValue*, const auto& arguments) {
    std::shared_ptr<ObjectState> held = weak.lock();
    bool taken = held && CallInterceptorSet(c, *held, KeyOf(arguments), At(arguments, 2),
                                            At(arguments, 1));
    return Value::Adopt(jsc_value_new_boolean(c.js(), taken ? TRUE : FALSE));
  });
  return context.helpers().Call(Helper::kIntercept, {target.get(), get.get(), set.get()}).result;
}

cef_v8value_t* CreateObject(cef_v8accessor_t* accessor, cef_v8interceptor_t* interceptor) {
  // Both references are adopted before the first return, so they are released even when there is
  // no current context.
  auto held_accessor = cef_impl::Ref<cef_v8accessor_t>::Adopt(accessor);
  auto held_interceptor = cef_impl::Ref<cef_v8interceptor_t>::Adopt(interceptor);
  V8Context* context = Current();
  if (context == nullptr) return nullptr;
  Value object = Value::Adopt(jsc_value_new_object(context->js(), nullptr, nullptr));
  auto state = std::make_shared<ObjectState>();
  // The traps need only the shared state to exist, as its interceptor is filled in further down.
  // From here `object` is the proxy and not its target, so the proxy is what gets registered and
  // returned.
  if (held_interceptor) object = Intercepted(*context, std::move(object), state);
  if (!object) return nullptr;
  // `state` is moved from in this call, so the fields below must be set through the pointer that
  // Add returns.
  state = context->objects().Add(object, std::move(state));
  state->accessor = std::move(held_accessor);
  state->interceptor = std::move(held_interceptor);
  return V8Value::New(*context, std::move(object), true);
}

cef_v8value_t* CreateFunction(const cef_string_t* name, cef_v8handler_t* handler) {
  auto held = cef_impl::Ref<cef_v8handler_t>::Adopt(handler);
  V8Context* context = Current();
  if (context == nullptr || !held) return nullptr;
  std::u16string text(cef_impl::View(name));
  auto state = std::make_shared<ObjectState>();
  // The weak pointer has to be taken before `state` is moved into Add. A call made after the state
  // is gone runs no handler and answers an empty Value.
  std::weak_ptr<ObjectState> weak = state;
  Value function = NewMethod(*context, cef_impl::ToUtf8(text),
                             [weak](V8Context& c, JSCValue* self, const auto& arguments) {
                               std::shared_ptr<ObjectState> state = weak.lock();
                               return state ? CallHandler(c, *state, self, arguments) : Value();
                             });
  if (!function) return nullptr;
  state = context->objects().Add(function, std::move(state));
  // The UTF-16 name is kept for get_function_name, which answers it without asking the engine; the
  // engine got its own UTF-8 copy above.
  state->function_name = std::move(text);
  state->handler = std::move(held);
  return V8Value::New(*context, std::move(function), true);
}

}  // namespace

// Each creator looks up its context when it is called, so installing them needs no current
// context.
void InstallV8Creators() {
  cef_impl::V8Functions functions;
  functions.create_undefined = [] { return Create(jsc_value_new_undefined); };
  functions.create_null = [] { return Create(jsc_value_new_null); };
  functions.create_bool = [](int value) {
    return Create([&](JSCContext* c) { return jsc_value_new_boolean(c, value != 0); });
  };
  functions.create_int = [](int32_t value) { return CreateNumber(value); };
  functions.create_uint = [](uint32_t value) { return CreateNumber(value); };
  functions.create_double = [](double value) { return CreateNumber(value); };
  functions.create_date = [](const cef_time_t* date) -> cef_v8value_t* {
    double seconds = 0;
    V8Context* context = Current();
    if (context == nullptr || date == nullptr || cef_time_to_doublet(date, &seconds) == 0) {
      return nullptr;
    }
    // A script date counts whole milliseconds and cuts off fractions. 1.005 seconds times 1000 is
    // 1004.9999999999999 as a double; rounding makes it 1005, where cutting would give 1004.
    Value milliseconds = Value::Adopt(jsc_value_new_number(context->js(), std::round(seconds * 1000)));
    ScriptCall call = context->helpers().Call(Helper::kNewDate, {milliseconds.get()});
    return V8Value::New(*context, std::move(call.result), true);
  };
  functions.create_string = [](const cef_string_t* value) {
    std::string text = cef_impl::ToUtf8(cef_impl::View(value));
    // The text goes in with its length, so a NUL character within it does not end it. g_bytes_new
    // copies the bytes, and the temporary reference is dropped only after the value is made.
    return Create([&](JSCContext* c) {
      return jsc_value_new_string_from_bytes(
          c, glib::Ref<GBytes>::Adopt(g_bytes_new(text.data(), text.size())).get());
    });
  };
  functions.create_object = &CreateObject;
  functions.create_function = &CreateFunction;
  functions.create_array = [](int length) -> cef_v8value_t* {
    V8Context* context = Current();
    // A negative length is refused here, before any script runs; a script's own array constructor
    // would throw on it.
    if (context == nullptr || length < 0) return nullptr;
    Value count = Value::Adopt(jsc_value_new_number(context->js(), length));
    ScriptCall call = context->helpers().Call(Helper::kNewArray, {count.get()});
    return V8Value::New(*context, std::move(call.result), true);
  };
  cef_impl::InstallV8Functions(functions);
}

}  // namespace cef_page
