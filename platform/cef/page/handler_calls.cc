/*
 * Carries calls from script to native handlers, accessors and interceptors, and brings their
 * answers back. Each call holds its own reference to the native object, wraps the script values,
 * lends the name or key as a Name and collects the answer in an Outcome. Outcome::Finish then
 * takes over the result, frees the exception text and throws it, so it has to run once after the
 * native member. Without a native object the calls answer empty before anything is wrapped.
 */
#include "platform/cef/page/handler_calls.h"

#include <charconv>
#include <string>

#include "platform/cef/page/v8_value.h"
#include "platform/cef/strings.h"

namespace cef_page {
namespace {

using ValueRef = cef_impl::Ref<cef_v8value_t>;

// Share adds a reference for the wrapper, so the caller keeps its own; Adopt takes the one that
// New hands out.
ValueRef Wrap(V8Context& context, JSCValue* value) {
  return ValueRef::Adopt(V8Value::New(context, glib::Ref<JSCValue>::Share(value)));
}

// A name record over owned text, for one call.
struct Name {
  explicit Name(std::u16string text) : text(std::move(text)) {
    // Reads the member and not the parameter, which has been moved from. The record points into
    // this object's text, so a Name has to stay where it was built.
    record = cef_string_t{this->text.data(), this->text.size(), nullptr};
  }
  explicit Name(std::string_view utf8) : Name(cef_impl::FromUtf8(utf8)) {}
  std::u16string text;
  cef_string_t record;
};

// What a native member answered: whether it took the call, its result (one reference) and the
// exception text it set. Throws the exception into the context when there is one.
struct Outcome {
  int handled = 0;
  cef_v8value_t* retval = nullptr;
  cef_string_t exception{};

  // The result when the member took the call and did not throw.
  std::optional<glib::Ref<JSCValue>> Finish(V8Context& context) {
    // Adopted first, so the result's reference is released on each path, also when the member set
    // a result and an exception.
    ValueRef result = ValueRef::Adopt(retval);
    // Only a text that is not empty counts as an exception, and it is thrown even when the member
    // says it did not take the call.
    bool threw = exception.length > 0;
    if (threw) {
      std::string text = cef_impl::ToUtf8(cef_impl::View(&exception));
      jsc_context_throw(context.js(), text.c_str());
    }
    // Only after the text was copied above, since this frees it.
    cef_string_utf16_clear(&exception);
    if (threw || handled == 0) return std::nullopt;
    V8Value* value = ValidValue(result.get());
    // Taken, but without a usable value: a filled optional holding an empty reference, which
    // differs from the nullopt for "not taken".
    if (value == nullptr) return glib::Ref<JSCValue>();
    return glib::Ref<JSCValue>::Share(value->js());
  }
};

// A key that names an array element, as the script engine reads one.
std::optional<int> IndexOf(std::string_view key) {
  // "0" is an index, but "01" is a plain name, because an index has no leading zeros.
  if (key.empty() || (key.size() > 1 && key[0] == '0')) return std::nullopt;
  int index = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
  // "12a" stops before its end, "-1" is negative and "2147483648" does not fit a 32-bit int, so
  // all three go by name.
  if (error != std::errc() || end != key.data() + key.size() || index < 0) return std::nullopt;
  return index;
}

}  // namespace

glib::Ref<JSCValue> CallHandler(V8Context& context, const ObjectState& state, JSCValue* self,
                                const std::vector<JSCValue*>& arguments) {
  // An own reference keeps the handler alive through the call, whatever script run by it does to
  // the object.
  cef_impl::Ref<cef_v8handler_t> handler = state.handler;
  if (!handler) return {};
  std::vector<ValueRef> values;
  std::vector<cef_v8value_t*> pointers;
  for (JSCValue* argument : arguments) {
    // `values` owns the wrappers and `pointers` borrows their tables, which stay in place when the
    // vector grows.
    values.push_back(Wrap(context, argument));
    pointers.push_back(values.back().get());
  }
  glib::Ref<JSCValue> undefined = glib::Ref<JSCValue>::Adopt(jsc_value_new_undefined(context.js()));
  // A call without a receiver gets the undefined value as its object, so the handler never sees a
  // null one.
  ValueRef object = Wrap(context, self != nullptr ? self : undefined.get());
  Name name(state.function_name);
  Outcome outcome;
  outcome.handled = handler.get()->execute(handler.get(), &name.record, object.get(),
                                           pointers.size(),
                                           pointers.empty() ? nullptr : pointers.data(),
                                           &outcome.retval, &outcome.exception);
  // Not taken and thrown both become an empty reference here.
  return outcome.Finish(context).value_or(glib::Ref<JSCValue>());
}

glib::Ref<JSCValue> CallAccessorGet(V8Context& context, const ObjectState& state, JSCValue* self,
                                    std::string_view key) {
  cef_impl::Ref<cef_v8accessor_t> accessor = state.accessor;
  if (!accessor) return {};
  ValueRef object = Wrap(context, self);
  Name name(key);
  Outcome outcome;
  outcome.handled = accessor.get()->get(accessor.get(), &name.record, object.get(),
                                        &outcome.retval, &outcome.exception);
  return outcome.Finish(context).value_or(glib::Ref<JSCValue>());
}

void CallAccessorSet(V8Context& context, const ObjectState& state, JSCValue* self,
                     std::string_view key, JSCValue* value) {
  cef_impl::Ref<cef_v8accessor_t> accessor = state.accessor;
  if (!accessor) return;
  ValueRef object = Wrap(context, self);
  ValueRef written = Wrap(context, value);
  Name name(key);
  Outcome outcome;
  outcome.handled = accessor.get()->set(accessor.get(), &name.record, object.get(), written.get(),
                                        &outcome.exception);
  // A write has no result; this only throws the exception and frees its text.
  outcome.Finish(context);
}

std::optional<glib::Ref<JSCValue>> CallInterceptorGet(V8Context& context,
                                                      const ObjectState& state,
                                                      std::string_view key, JSCValue* object) {
  cef_impl::Ref<cef_v8interceptor_t> interceptor = state.interceptor;
  if (!interceptor) return std::nullopt;
  ValueRef target = Wrap(context, object);
  Outcome outcome;
  if (std::optional<int> index = IndexOf(key)) {
    outcome.handled = interceptor.get()->get_byindex(interceptor.get(), *index, target.get(),
                                                     &outcome.retval, &outcome.exception);
  } else {
    Name name(key);
    outcome.handled = interceptor.get()->get_byname(interceptor.get(), &name.record, target.get(),
                                                    &outcome.retval, &outcome.exception);
  }
  // The optional is passed on whole, so the caller can tell a key that was not taken from one
  // answered without a value.
  return outcome.Finish(context);
}

bool CallInterceptorSet(V8Context& context, const ObjectState& state, std::string_view key,
                        JSCValue* object, JSCValue* value) {
  cef_impl::Ref<cef_v8interceptor_t> interceptor = state.interceptor;
  if (!interceptor) return false;
  ValueRef target = Wrap(context, object);
  ValueRef written = Wrap(context, value);
  Outcome outcome;
  if (std::optional<int> index = IndexOf(key)) {
    outcome.handled = interceptor.get()->set_byindex(interceptor.get(), *index, target.get(),
                                                     written.get(), &outcome.exception);
  } else {
    Name name(key);
    outcome.handled = interceptor.get()->set_byname(interceptor.get(), &name.record, target.get(),
                                                    written.get(), &outcome.exception);
  }
  // Read before Finish, which clears the exception. A write that set one counts as not taken,
  // although the exception is thrown.
  bool handled = outcome.handled != 0 && outcome.exception.length == 0;
  outcome.Finish(context);
  return handled;
}

}  // namespace cef_page
