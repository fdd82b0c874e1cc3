// The page side's script values: properties, keys, arrays and array buffers.
#include <string>

#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/page/handler_calls.h"
#include "platform/cef/page/native_function.h"
#include "platform/cef/page/v8_value_entries.h"
#include "platform/cef/strings.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

using Entries = V8ValueEntries;
using Value = glib::Ref<JSCValue>;

std::string Key(const cef_string_t* key) { return cef_impl::ToUtf8(cef_impl::View(key)); }

Value Boolean(V8Context& context, bool value) {
  return Value::Adopt(jsc_value_new_boolean(context.js(), value ? TRUE : FALSE));
}

Value Text(V8Context& context, const std::string& text) {
  return Value::Adopt(jsc_value_new_string(context.js(), text.c_str()));
}

bool Has(V8Value& object, const std::string& key) {
  bool has = jsc_value_object_has_property(object.js(), key.c_str()) != FALSE;
  // Settle stands left of && so that a waiting exception is taken from the context even when `has`
  // is false. Asking can run script, for example a proxy's trap, and a throw makes the answer
  // false.
  return object.Settle(TakeException(object.context().js())) && has;
}

cef_v8value_t* Get(V8Value& object, const std::string& key) {
  // This separates a missing property, which answers NULL, from one that holds undefined, which
  // answers a value. When the test itself throws, NULL is returned as well and the exception is
  // already kept on the object.
  if (!Has(object, key)) return nullptr;
  Value value = Value::Adopt(jsc_value_object_get_property(object.js(), key.c_str()));
  if (!object.Settle(TakeException(object.context().js()))) return nullptr;
  return V8Value::New(object.context(), std::move(value));
}

int Delete(V8Value& object, const std::string& key) {
  bool deleted = jsc_value_object_delete_property(object.js(), key.c_str()) != FALSE;
  // As in Has, the exception is settled first, whatever the engine answered.
  return object.Settle(TakeException(object.context().js())) && deleted;
}

// The value handed to a setter, when it belongs to the object's context.
V8Value* Stored(V8Value& object, const cef_impl::Ref<cef_v8value_t>& value) {
  // The result is borrowed from `value`, so the caller must hold that reference while it uses the
  // pointer. A value of another context is refused like one that is no longer valid.
  V8Value* stored = ValidValue(value.get());
  return stored != nullptr && &stored->context() == &object.context() ? stored : nullptr;
}

// The script's text of a key, in a native function's arguments.
std::string KeyArgument(const std::vector<JSCValue*>& arguments, size_t index) {
  // A symbol or a missing argument gives the empty key.
  if (index >= arguments.size() || !jsc_value_is_string(arguments[index])) return {};
  glib::UniquePtr<char> text(jsc_value_to_string(arguments[index]));
  return text ? std::string(text.get()) : std::string();
}

JSCValue* Argument(const std::vector<JSCValue*>& arguments, size_t index) {
  return index < arguments.size() ? arguments[index] : nullptr;
}

}  // namespace

int Entries::has_value_bykey(cef_v8value_t* self, const cef_string_t* key) {
  V8Value* object = Object(self);
  return object != nullptr && Has(*object, Key(key));
}

int Entries::has_value_byindex(cef_v8value_t* self, int index) {
  V8Value* object = Object(self);
  // The index is looked up as a property name, 3 as "3", which for an array is element 3. Negative
  // indexes are refused, so a property named "-1" is reached by key only.
  return object != nullptr && index >= 0 && Has(*object, std::to_string(index));
}

int Entries::delete_value_bykey(cef_v8value_t* self, const cef_string_t* key) {
  V8Value* object = Object(self);
  return object != nullptr ? Delete(*object, Key(key)) : 0;
}

int Entries::delete_value_byindex(cef_v8value_t* self, int index) {
  V8Value* object = Object(self);
  return object != nullptr && index >= 0 ? Delete(*object, std::to_string(index)) : 0;
}

cef_v8value_t* Entries::get_value_bykey(cef_v8value_t* self, const cef_string_t* key) {
  V8Value* object = Object(self);
  return object != nullptr ? Get(*object, Key(key)) : nullptr;
}

cef_v8value_t* Entries::get_value_byindex(cef_v8value_t* self, int index) {
  V8Value* object = Object(self);
  // Past the end of an array Get finds no such property: with 3 elements, index 3 answers NULL and
  // no undefined value.
  return object != nullptr && index >= 0 ? Get(*object, std::to_string(index)) : nullptr;
}

int Entries::set_value_bykey(cef_v8value_t* self, const cef_string_t* key, cef_v8value_t* value,
                             int attribute) {
  // The reference is taken over before any test, so a failing call releases it too.
  cef_impl::Ref<cef_v8value_t> held = Take(value);
  V8Value* object = Object(self);
  V8Value* stored = object != nullptr ? Stored(*object, held) : nullptr;
  if (stored == nullptr) return 0;
  V8Context& context = object->context();
  std::string name = Key(key);
  // Without attributes this is a plain assignment, as in a script: it can run a setter or a
  // proxy's trap, whose exception is then settled. With attributes the property is defined by the
  // helper below instead.
  if (attribute == V8_PROPERTY_ATTRIBUTE_NONE) {
    jsc_value_object_set_property(object->js(), name.c_str(), stored->js());
    return object->Settle(TakeException(context.js()));
  }
  Value text = Text(context, name);
  // The attributes forbid and the script's flags allow, so each bit is inverted. DONTENUM with
  // READONLY gives enumerable false, configurable true and writable false.
  Value enumerable = Boolean(context, (attribute & V8_PROPERTY_ATTRIBUTE_DONTENUM) == 0);
  Value configurable = Boolean(context, (attribute & V8_PROPERTY_ATTRIBUTE_DONTDELETE) == 0);
  Value writable = Boolean(context, (attribute & V8_PROPERTY_ATTRIBUTE_READONLY) == 0);
  ScriptCall call = context.helpers().Call(
      Helper::kDefine, {object->js(), text.get(), stored->js(), enumerable.get(),
                        configurable.get(), writable.get()});
  return object->Settle(std::move(call.exception));
}

int Entries::set_value_byindex(cef_v8value_t* self, int index, cef_v8value_t* value) {
  cef_impl::Ref<cef_v8value_t> held = Take(value);
  V8Value* object = Object(self);
  V8Value* stored = object != nullptr ? Stored(*object, held) : nullptr;
  // The sign is tested before the cast below, which would turn -1 into the largest guint.
  if (stored == nullptr || index < 0) return 0;
  jsc_value_object_set_property_at_index(object->js(), static_cast<guint>(index), stored->js());
  return object->Settle(TakeException(object->context().js()));
}

int Entries::set_value_byaccessor(cef_v8value_t* self, const cef_string_t* key, int attribute) {
  V8Value* object = Object(self);
  ObjectState* state = object != nullptr ? object->state() : nullptr;
  // Only an object that was created with an accessor can have such properties; an object from the
  // page's scripts has no state and answers 0.
  if (state == nullptr || !state->accessor) return 0;
  V8Context& context = object->context();
  // The closures below can run long after this call, so they need a weak pointer of their own; the
  // plain `state` pointer says nothing about whether the state still exists.
  std::weak_ptr<ObjectState> weak = context.objects().Share(object->js());
  // The key arrives with each call as argument 1, after the object, so the closure captures no
  // key.
  Value get = NewNative(context, "get", [weak](V8Context& c, JSCValue*, const auto& arguments) {
    std::shared_ptr<ObjectState> held = weak.lock();
    if (!held) return Value();
    return CallAccessorGet(c, *held, Argument(arguments, 0), KeyArgument(arguments, 1));
  });
  // The setter's arguments start like the getter's, object and then key, with the new value as
  // argument 2. Once the state is gone, the assignment does nothing.
  Value set = NewNative(context, "set", [weak](V8Context& c, JSCValue*, const auto& arguments) {
    if (std::shared_ptr<ObjectState> held = weak.lock()) {
      CallAccessorSet(c, *held, Argument(arguments, 0), KeyArgument(arguments, 1),
                      Argument(arguments, 2));
    }
    return Value();
  });
  Value name = Text(context, Key(key));
  // READONLY is not looked at here, because a script's accessor property has no writable flag.
  Value enumerable = Boolean(context, (attribute & V8_PROPERTY_ATTRIBUTE_DONTENUM) == 0);
  Value configurable = Boolean(context, (attribute & V8_PROPERTY_ATTRIBUTE_DONTDELETE) == 0);
  ScriptCall call = context.helpers().Call(
      Helper::kDefineAccessor,
      {object->js(), name.get(), get.get(), set.get(), enumerable.get(), configurable.get()});
  return object->Settle(std::move(call.exception));
}

int Entries::get_keys(cef_v8value_t* self, cef_string_list_t keys) {
  V8Value* object = Object(self);
  if (object == nullptr || keys == nullptr) return 0;
  ScriptCall call = object->context().helpers().Call(Helper::kKeys, {object->js()});
  // A helper that throws leaves `keys` untouched, and its exception is kept on the object.
  if (!object->Settle(std::move(call.exception)) || !call.result) return 0;
  // The temporary that holds the length lives until the end of the whole expression, so the number
  // is read before its reference is dropped.
  int count = jsc_value_to_int32(
      Value::Adopt(jsc_value_object_get_property(call.result.get(), "length")).get());
  for (int i = 0; i < count; ++i) {
    Value key = Value::Adopt(
        jsc_value_object_get_property_at_index(call.result.get(), static_cast<guint>(i)));
    glib::UniquePtr<char> text(jsc_value_to_string(key.get()));
    // A key without text is added as an empty entry and not skipped, so the list grows by exactly
    // `count`.
    std::u16string utf16 = cef_impl::FromUtf8(text ? text.get() : "");
    // The record only borrows the characters of `utf16`, and its null destructor means that
    // nothing frees them through it. cef_string_list_append copies the text, so `utf16` may go at
    // the end of each round. Keys are added after any entries the list already has.
    cef_string_t record{utf16.data(), utf16.size(), nullptr};
    cef_string_list_append(keys, &record);
  }
  return 1;
}

int Entries::get_array_length(cef_v8value_t* self) {
  V8Value* value = Self(self);
  // Other objects answer 0 even if they have a "length" property.
  if (value == nullptr || !jsc_value_is_array(value->js())) return 0;
  return jsc_value_to_int32(Value::Adopt(jsc_value_object_get_property(value->js(), "length")).get());
}

// Array buffers come from the page's own scripts: their memory stays the engine's, and this API
// can neither release nor detach it.
cef_v8array_buffer_release_callback_t* Entries::get_array_buffer_release_callback(
    cef_v8value_t*) {
  return nullptr;
}

int Entries::neuter_array_buffer(cef_v8value_t*) { return 0; }

size_t Entries::get_array_buffer_byte_length(cef_v8value_t* self) {
  V8Value* value = Self(self);
  if (value == nullptr || !jsc_value_is_array_buffer(value->js())) return 0;
  return jsc_value_array_buffer_get_size(value->js());
}

void* Entries::get_array_buffer_data(cef_v8value_t* self) {
  V8Value* value = Self(self);
  if (value == nullptr || !jsc_value_is_array_buffer(value->js())) return nullptr;
  // The pointer is borrowed from the engine, so the caller must keep the value for as long as it
  // uses the memory. The null argument skips the size, which get_array_buffer_byte_length answers.
  return jsc_value_array_buffer_get_data(value->js(), nullptr);
}

int Entries::is_array_buffer_neutered(cef_v8value_t*) { return 0; }

}  // namespace cef_page
