// The page side's script values: functions, and the calls of native handlers.
#include <vector>

#include "platform/cef/page/current_context.h"
#include "platform/cef/page/v8_value_entries.h"
#include "platform/cef/strings.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

using Entries = V8ValueEntries;

V8Value* Function(cef_v8value_t* self) {
  V8Value* value = Entries::Self(self);
  return value != nullptr && jsc_value_is_function(value->js()) ? value : nullptr;
}

// The values handed to a member, taken over; empty when one is not a valid value of `context`.
bool TakeAll(V8Context& context, size_t count, cef_v8value_t* const* arguments,
             std::vector<cef_impl::Ref<cef_v8value_t>>& held, std::vector<JSCValue*>& out) {
  // A bad value turns the answer to false but does not end the loop, because the references of the
  // remaining arguments must be taken over too. `out` gets bare pointers that live through `held`,
  // so the caller has to keep `held` until the call is done.
  bool ok = true;
  for (size_t i = 0; i < count; ++i) {
    held.push_back(Take(arguments != nullptr ? arguments[i] : nullptr));
    V8Value* value = ValidValue(held.back().get());
    if (value == nullptr || &value->context() != &context) {
      ok = false;
      continue;
    }
    out.push_back(value->js());
  }
  return ok;
}

}  // namespace

cef_string_userfree_t Entries::get_function_name(cef_v8value_t* self) {
  V8Value* value = Function(self);
  if (value == nullptr) return nullptr;
  // A function made through this API answers the name it was created with, even if a script has
  // since redefined its "name" property.
  if (ObjectState* state = value->state()) return cef_impl::NewUserFree(state->function_name);
  auto name = glib::Ref<JSCValue>::Adopt(jsc_value_object_get_property(value->js(), "name"));
  // Reading "name" may run a getter of the page, so an exception can be waiting; it must be taken
  // from the context before this member returns.
  value->Settle(TakeException(value->context().js()));
  if (!name || !jsc_value_is_string(name.get())) return nullptr;
  glib::UniquePtr<char> text(jsc_value_to_string(name.get()));
  return cef_impl::NewUserFree(cef_impl::FromUtf8(text.get()));
}

cef_v8handler_t* Entries::get_function_handler(cef_v8value_t* self) {
  V8Value* value = Function(self);
  ObjectState* state = value != nullptr ? value->state() : nullptr;
  // A function of the page's own scripts has no state and answers NULL.
  return state != nullptr ? state->handler.NewReference() : nullptr;
}

cef_v8value_t* Entries::execute_function(cef_v8value_t* self, cef_v8value_t* object,
                                         size_t arguments_count,
                                         cef_v8value_t* const* arguments) {
  cef_impl::Ref<cef_v8value_t> receiver = Take(object);
  V8Value* function = Function(self);
  std::vector<cef_impl::Ref<cef_v8value_t>> held;
  std::vector<JSCValue*> values;
  if (function == nullptr) {
    // The caller gave up its references even though there is nothing to call. Each temporary that
    // Take returns drops its reference at once.
    for (size_t i = 0; arguments != nullptr && i < arguments_count; ++i) Take(arguments[i]);
    return nullptr;
  }
  V8Context& context = function->context();
  if (!TakeAll(context, arguments_count, arguments, held, values)) return nullptr;
  V8Value* self_value = ValidValue(receiver.get());
  // No receiver at all is allowed, and the call then gets undefined in its place. A receiver that
  // was given but is no longer valid, or belongs to another context, refuses the call.
  if (receiver && (self_value == nullptr || &self_value->context() != &context)) return nullptr;
  glib::Ref<JSCValue> undefined = glib::Ref<JSCValue>::Adopt(jsc_value_new_undefined(context.js()));
  // The list has no free function and borrows its pointers; `held` still owns the arguments. It
  // can go as soon as the script array is made from it.
  GPtrArray* list = g_ptr_array_new();
  for (JSCValue* value : values) g_ptr_array_add(list, value);
  auto array = glib::Ref<JSCValue>::Adopt(jsc_value_new_array_from_garray(context.js(), list));
  g_ptr_array_unref(list);
  ScriptCall call = context.helpers().Call(
      Helper::kCall,
      {function->js(), self_value != nullptr ? self_value->js() : undefined.get(), array.get()});
  // What the called function throws is kept on the function value, not on the receiver, and the
  // caller gets NULL.
  if (!function->Settle(std::move(call.exception))) return nullptr;
  return V8Value::New(context, std::move(call.result));
}

cef_v8value_t* Entries::execute_function_with_context(cef_v8value_t* self,
                                                      cef_v8context_t* context,
                                                      cef_v8value_t* object,
                                                      size_t arguments_count,
                                                      cef_v8value_t* const* arguments) {
  auto held = cef_impl::Ref<cef_v8context_t>::Adopt(context);
  V8Context* entered = V8Context::Ours(held.get());
  // execute_function is not reached on this path, so the receiver and the arguments it would have
  // taken over are released here.
  if (entered == nullptr || !entered->valid()) {
    Take(object);
    for (size_t i = 0; arguments != nullptr && i < arguments_count; ++i) Take(arguments[i]);
    return nullptr;
  }
  // The context stays entered until execute_function has returned. The receiver and arguments must
  // still belong to the function's own context, because execute_function compares them with that
  // one and not with the context entered here.
  ContextScope scope(*entered);
  return execute_function(self, object, arguments_count, arguments);
}

// Promises are made by the page's own scripts only; this API settles none.
int Entries::resolve_promise(cef_v8value_t*, cef_v8value_t* arg) {
  // Nothing is resolved, but the reference was handed over and has to be released.
  Take(arg);
  return 0;
}

int Entries::reject_promise(cef_v8value_t*, const cef_string_t*) { return 0; }

}  // namespace cef_page
