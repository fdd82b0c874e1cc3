/*
 * Imitates V8 values without an engine: each Value fills a cef_v8value_t table with functions that
 * read and change its own type, number, text, elements and properties. Tests build values directly
 * with the helpers, while code under test gets them through the creation functions that Creators
 * installs for its lifetime. References follow the C API convention: a value passed in as an
 * argument is adopted and so released, and a returned value carries a new reference. Two file-wide
 * counters track the values still alive and the creations made through the installed functions.
 */
#include "tests/support/fake_v8.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>

namespace fake_v8 {
namespace {

std::atomic<int> live{0};
std::atomic<int> creator_calls{0};

// Copies the text; a null string and a null buffer both read as empty, so callers need no check of
// their own.
std::u16string Text(const cef_string_t* s) {
  return s != nullptr && s->str != nullptr ? std::u16string(s->str, s->length) : std::u16string();
}

// Empty text is answered as null, not as an allocated empty string. Otherwise the caller owns the
// result and must free it; the final 1 makes the setter copy the characters, so the result does
// not depend on the Value.
cef_string_userfree_t UserFree(const std::u16string& text) {
  if (text.empty()) return nullptr;
  cef_string_userfree_t s = cef_string_userfree_utf16_alloc();
  cef_string_utf16_set(text.data(), text.size(), s, 1);
  return s;
}

// Arrays, functions, dates and buffers count as objects too, so they also accept properties and
// list their keys.
bool IsObject(Type type) {
  return type == Type::Object || type == Type::Array || type == Type::Function ||
         type == Type::Date || type == Type::ArrayBuffer;
}

// Both bounds are inclusive. 3.0 passes and 3.5 does not; NaN fails because it never equals its
// own floor, and an infinity falls outside the bounds.
bool Whole(const Value& v, double low, double high) {
  return v.type == Type::Number && std::floor(v.number) == v.number && v.number >= low &&
         v.number <= high;
}

template <Type T>
int CEF_CALLBACK IsType(cef_v8value_t* self) {
  return Of(self)->type == T ? 1 : 0;
}

struct Entries {
  static int CEF_CALLBACK is_valid(cef_v8value_t*) { return 1; }
  // One number can answer yes to several type questions: 5 is int, uint and double, -1 is int and
  // double, and 3000000000 is uint and double.
  static int CEF_CALLBACK is_int(cef_v8value_t* self) {
    return Whole(*Of(self), INT32_MIN, INT32_MAX) ? 1 : 0;
  }
  static int CEF_CALLBACK is_uint(cef_v8value_t* self) {
    return Whole(*Of(self), 0, UINT32_MAX) ? 1 : 0;
  }
  static int CEF_CALLBACK is_object(cef_v8value_t* self) { return IsObject(Of(self)->type); }
  static int CEF_CALLBACK is_promise(cef_v8value_t*) { return 0; }
  static int CEF_CALLBACK is_same(cef_v8value_t* self, cef_v8value_t* that) {
    // Adopting releases the caller's reference on return. Sameness is identity of the table, so
    // two separate numbers holding 5 are not the same.
    ValueRef held = ValueRef::Adopt(that);
    return self == that ? 1 : 0;
  }
  static int CEF_CALLBACK get_bool_value(cef_v8value_t* self) { return Of(self)->boolean; }
  static int32_t CEF_CALLBACK get_int_value(cef_v8value_t* self) {
    // The check comes before the cast because converting an out-of-range double to an integer is
    // undefined; 2.5 and 3000000000 both give 0 here.
    return is_int(self) != 0 ? static_cast<int32_t>(Of(self)->number) : 0;
  }
  static uint32_t CEF_CALLBACK get_uint_value(cef_v8value_t* self) {
    return is_uint(self) != 0 ? static_cast<uint32_t>(Of(self)->number) : 0;
  }
  static double CEF_CALLBACK get_double_value(cef_v8value_t* self) { return Of(self)->number; }
  static cef_string_userfree_t CEF_CALLBACK get_string_value(cef_v8value_t* self) {
    return UserFree(Of(self)->text);
  }
  static int CEF_CALLBACK is_user_created(cef_v8value_t*) { return 1; }

  static cef_v8value_t* CEF_CALLBACK get_value_bykey(cef_v8value_t* self, const cef_string_t* key) {
    std::u16string name = Text(key);
    // Elements are matched by the decimal text of their index before named properties are
    // searched, so "1" finds the second element but "01" does not. An unknown key gives null
    // rather than an undefined value.
    for (size_t i = 0; i < Of(self)->elements.size(); ++i) {
      std::string digits = std::to_string(i);
      if (name == std::u16string(digits.begin(), digits.end())) {
        return Of(self)->elements[i].NewReference();
      }
    }
    for (const Value::Property& p : Of(self)->properties) {
      if (p.key == name) return p.value.NewReference();
    }
    return nullptr;
  }
  static cef_v8value_t* CEF_CALLBACK get_value_byindex(cef_v8value_t* self, int index) {
    const std::vector<ValueRef>& elements = Of(self)->elements;
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) return nullptr;
    return elements[static_cast<size_t>(index)].NewReference();
  }
  static int CEF_CALLBACK set_value_bykey(cef_v8value_t* self, const cef_string_t* key,
                                          cef_v8value_t* value, int attribute) {
    // Adopted before any check, so a refused call releases the value as well.
    ValueRef held = ValueRef::Adopt(value);
    Value* object = Of(self);
    if (!IsObject(object->type) || !held) return 0;
    for (Value::Property& p : object->properties) {
      if (p.key == Text(key)) {
        // A read-only property keeps its old value and the call answers 0. Otherwise the new value
        // and the new attribute both replace the old ones.
        if ((p.attribute & V8_PROPERTY_ATTRIBUTE_READONLY) != 0) return 0;
        p.value = std::move(held);
        p.attribute = attribute;
        return 1;
      }
    }
    object->properties.push_back({Text(key), std::move(held), attribute});
    return 1;
  }
  static int CEF_CALLBACK set_value_byindex(cef_v8value_t* self, int index, cef_v8value_t* value) {
    ValueRef held = ValueRef::Adopt(value);
    Value* array = Of(self);
    if (array->type != Type::Array || index < 0 || !held) return 0;
    // Fills the gap with undefined values up to and including the index: setting index 2 of an
    // empty array adds three, and the last is then replaced.
    while (array->elements.size() <= static_cast<size_t>(index)) {
      array->elements.push_back(Make(Type::Undefined));
    }
    array->elements[static_cast<size_t>(index)] = std::move(held);
    return 1;
  }
  static int CEF_CALLBACK get_keys(cef_v8value_t* self, cef_string_list_t keys) {
    Value* object = Of(self);
    if (!IsObject(object->type)) return 0;
    std::vector<std::u16string> names;
    for (size_t i = 0; i < object->elements.size(); ++i) {
      std::string digits = std::to_string(i);
      names.emplace_back(digits.begin(), digits.end());
    }
    // Index names come first, then properties in the order they were added.
    for (const Value::Property& p : object->properties) names.push_back(p.key);
    for (const std::u16string& name : names) {
      // Borrows the buffer of name without a destructor; this is enough because the list keeps its
      // own copy.
      cef_string_t s{const_cast<char16_t*>(name.data()), name.size(), nullptr};
      cef_string_list_append(keys, &s);
    }
    return 1;
  }
  static int CEF_CALLBACK get_array_length(cef_v8value_t* self) {
    return static_cast<int>(Of(self)->elements.size());
  }
};

}  // namespace

// Counts the value as alive and points the table at the shared functions. is_double tests only for
// Type::Number, so whole numbers answer yes to it as well.
Value::Value(Type t) : type(t) {
  live++;
  cef_v8value_t& v = *table();
  v.is_valid = &Entries::is_valid;
  v.is_undefined = &IsType<Type::Undefined>;
  v.is_null = &IsType<Type::Null>;
  v.is_bool = &IsType<Type::Bool>;
  v.is_int = &Entries::is_int;
  v.is_uint = &Entries::is_uint;
  v.is_double = &IsType<Type::Number>;
  v.is_date = &IsType<Type::Date>;
  v.is_string = &IsType<Type::String>;
  v.is_object = &Entries::is_object;
  v.is_array = &IsType<Type::Array>;
  v.is_array_buffer = &IsType<Type::ArrayBuffer>;
  v.is_function = &IsType<Type::Function>;
  v.is_promise = &Entries::is_promise;
  v.is_same = &Entries::is_same;
  v.get_bool_value = &Entries::get_bool_value;
  v.get_int_value = &Entries::get_int_value;
  v.get_uint_value = &Entries::get_uint_value;
  v.get_double_value = &Entries::get_double_value;
  v.get_string_value = &Entries::get_string_value;
  v.is_user_created = &Entries::is_user_created;
  v.get_value_bykey = &Entries::get_value_bykey;
  v.get_value_byindex = &Entries::get_value_byindex;
  v.set_value_bykey = &Entries::set_value_bykey;
  v.set_value_byindex = &Entries::set_value_byindex;
  v.get_keys = &Entries::get_keys;
  v.get_array_length = &Entries::get_array_length;
}

Value::~Value() { live--; }

int Value::Live() { return live; }

// Lets go of everything the value refers to, which breaks cycles such as an object stored in its
// own property. The references die with the locals at the end, when the value may itself be
// destroyed, so no member may be touched after that.
void Value::Clear() {
  std::vector<Property> p;
  std::vector<ValueRef> e;
  p.swap(properties);  // released after the members are empty
  e.swap(elements);
}

Value* Of(cef_v8value_t* value) { return Value::Ours(value); }
Value* Of(const ValueRef& value) { return Value::Ours(value.get()); }

// The returned ValueRef takes over the new Value's reference without adding one.
ValueRef Make(Type type) { return ValueRef::Adopt((new Value(type))->Leak()); }

ValueRef Number(double number) {
  ValueRef v = Make(Type::Number);
  Of(v)->number = number;
  return v;
}

ValueRef Bool(bool value) {
  ValueRef v = Make(Type::Bool);
  Of(v)->boolean = value;
  return v;
}

ValueRef String(std::u16string text) {
  ValueRef v = Make(Type::String);
  Of(v)->text = std::move(text);
  return v;
}

ValueRef Array(std::vector<ValueRef> elements) {
  ValueRef v = Make(Type::Array);
  Of(v)->elements = std::move(elements);
  return v;
}

// Appends without looking for the key, and lookups return the first match, so set each key only
// once per object.
void Set(const ValueRef& object, std::u16string key, ValueRef value) {
  Of(object)->properties.push_back({std::move(key), std::move(value), 0});
}

namespace {

// Hands the reference over to the caller. Only the installed functions come through here, so
// values a test makes with the helpers do not raise the count.
cef_v8value_t* Counted(ValueRef value) {
  creator_calls++;
  return value.Release();
}

}  // namespace

Creators::Creators() {
  cef_impl::V8Functions f;
  f.create_undefined = [] { return Counted(Make(Type::Undefined)); };
  f.create_null = [] { return Counted(Make(Type::Null)); };
  f.create_bool = [](int value) { return Counted(Bool(value != 0)); };
  f.create_int = [](int32_t value) { return Counted(Number(value)); };
  f.create_uint = [](uint32_t value) { return Counted(Number(value)); };
  f.create_double = [](double value) { return Counted(Number(value)); };
  f.create_date = [](const cef_time_t*) { return Counted(Make(Type::Date)); };
  f.create_string = [](const cef_string_t* value) { return Counted(String(Text(value))); };
  f.create_object = [](cef_v8accessor_t*, cef_v8interceptor_t*) {
    return Counted(Make(Type::Object));
  };
  f.create_function = [](const cef_string_t* name, cef_v8handler_t* handler) {
    // The temporary gives back the handler's reference at once; the function value does not hold
    // on to its handler.
    cef_impl::Ref<cef_v8handler_t>::Adopt(handler);
    ValueRef v = Make(Type::Function);
    Of(v)->text = Text(name);  // a function keeps its name here
    return Counted(std::move(v));
  };
  f.create_array = [](int length) {
    ValueRef v = Make(Type::Array);
    // The elements bypass Counted, so an array of length 3 is one creator call but four live
    // values. A negative length gives an empty array.
    for (int i = 0; i < length; ++i) Of(v)->elements.push_back(Make(Type::Undefined));
    return Counted(std::move(v));
  };
  // Each Creators starts the count from zero, before its functions can be called.
  creator_calls = 0;
  previous_ = cef_impl::InstallV8Functions(f);
}

Creators::~Creators() { cef_impl::InstallV8Functions(previous_); }

int Creators::Calls() { return creator_calls; }

}  // namespace fake_v8
