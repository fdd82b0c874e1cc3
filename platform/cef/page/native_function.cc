/*
 * Wraps a C++ callable as a JSC function. NewNative and NewMethod both build it through
 * NewFunction, which ties a heap-allocated record to the function's life; when script calls it,
 * Trampoline checks the context, unpacks the arguments, enters the context and runs the callable.
 * A method has an extra script wrapper around it, because JSC's native callbacks are not given
 * `this`.
 */
#include "platform/cef/page/native_function.h"

#include <memory>
#include <string>

#include "platform/cef/page/current_context.h"

namespace cef_page {
namespace {

// Owned by the JSC function and deleted by its destroy notification.
struct Native {
  std::weak_ptr<V8Context*> context;
  bool method = false;  // called as native(this, arguments) by the wrapper script
  NativeCall call;
};

// The plain pointers in the answer are borrowed from `held`, which must outlive them. Growing
// `held` moves the references but not the values they point to. Anything but an array gives an
// empty list.
std::vector<JSCValue*> Elements(JSCValue* array, std::vector<glib::Ref<JSCValue>>& held) {
  std::vector<JSCValue*> elements;
  if (array == nullptr || !jsc_value_is_array(array)) return elements;
  auto length = glib::Ref<JSCValue>::Adopt(jsc_value_object_get_property(array, "length"));
  auto count = static_cast<guint>(jsc_value_to_int32(length.get()));
  for (guint i = 0; i < count; ++i) {
    held.push_back(glib::Ref<JSCValue>::Adopt(jsc_value_object_get_property_at_index(array, i)));
    elements.push_back(held.back().get());
  }
  return elements;
}

JSCValue* Trampoline(GPtrArray* arguments, gpointer data) {
  auto* native = static_cast<Native*>(data);
  std::shared_ptr<V8Context*> alive = native->context.lock();
  JSCContext* current = jsc_context_get_current();
  // The function's own context may not be used any more at this point, so undefined is made in the
  // calling one.
  if (!alive || !(*alive)->valid()) return jsc_value_new_undefined(current);
  V8Context& context = **alive;
  std::vector<JSCValue*> all;
  for (guint i = 0; i < arguments->len; ++i) {
    all.push_back(static_cast<JSCValue*>(g_ptr_array_index(arguments, i)));
  }
  std::vector<glib::Ref<JSCValue>> held;
  JSCValue* self = nullptr;
  std::vector<JSCValue*> list = all;
  // For o.f(1, 2) the wrapper passes two values, o and the array [1, 2]; they become self = o and
  // list = {1, 2}.
  if (native->method) {
    self = all.size() > 0 ? all[0] : nullptr;
    list = Elements(all.size() > 1 ? all[1] : nullptr, held);
  }
  ContextScope scope(context);
  glib::Ref<JSCValue> result = native->call(context, self, list);
  // JSC takes over the returned reference, hence Release.
  return result ? result.Release() : jsc_value_new_undefined(context.js());
}

glib::Ref<JSCValue> NewFunction(V8Context& context, std::string_view name, NativeCall call,
                                bool method) {
  auto* native = new Native{context.weak(), method, std::move(call)};
  std::string text(name);
  // Variadic, so script may pass any number of arguments. An empty name is given as null.
  return glib::Ref<JSCValue>::Adopt(jsc_value_new_function_variadic(
      context.js(), text.empty() ? nullptr : text.c_str(), G_CALLBACK(Trampoline), native,
      [](gpointer data) { delete static_cast<Native*>(data); }, JSC_TYPE_VALUE));
}

}  // namespace

glib::Ref<JSCValue> NewNative(V8Context& context, std::string_view name, NativeCall call) {
  return NewFunction(context, name, std::move(call), false);
}

glib::Ref<JSCValue> NewMethod(V8Context& context, std::string_view name, NativeCall call) {
  glib::Ref<JSCValue> native = NewFunction(context, name, std::move(call), true);
  auto text = glib::Ref<JSCValue>::Adopt(
      jsc_value_new_string(context.js(), std::string(name).c_str()));
  // The wrapper carries the name that scripts see. The answer is null if wrapping failed.
  return context.helpers().Call(Helper::kWrap, {native.get(), text.get()}).result;
}

}  // namespace cef_page
