// The conversions from V8 objects and arrays into CEF dictionaries and lists.
#include <limits>

#include "browser/core/v8_conversion.h"

namespace v8_conversion {
namespace {

// Gives the log text for the kinds that StoreIn has no case for; Kind::Unknown falls to the
// default.
std::string_view Refusal(Kind kind) {
  switch (kind) {
    case Kind::ArrayBuffer:
      return "array buffers are not supported";
    case Kind::Date:
      return "dates are not supported";
    case Kind::Function:
      return "functions in objects are not supported";
    default:
      return "unknown type";
  }
}

// Marks a value that reached its container: don't stop, done, and the container's own answer.
Stored Made(int answer) { return {false, true, answer}; }

// A nested object or array, converted into a new container of its own that the target stores;
// nothing is stored when the conversion refused it.
template <typename Nested, typename Fill, typename Put>
Stored StoreNested(CEF_BaseClass& target, Fill fill, Put put) {
  Nested nested;
  // The nested container logs under the same setting as the one it goes into.
  nested.SetDebug(target.Debug);
  // The empty result neither stops the outer loop nor counts as an answer. With {a: {f:
  // function}}, the inner conversion stops at f, "a" is left out, and the outer object continues
  // with its next key.
  if (!fill(nested)) return {};
  // The container receives a fresh reference, so it still has one after the wrapper is finished by
  // Kill. Killing first would leave nothing to hand over.
  int answer = put(nested.NewReference());
  nested.Kill(1);
  return Made(answer);
}

// Shared by dictionaries and lists: the slot is a key for one and an index for the other. Both
// containers must therefore offer the same set_ names with the slot first.
template <typename Container, typename Slot>
Stored StoreIn(Container& target, Slot slot, CEF_V8ValueClass& value, const V8Ancestors& path) {
  Kind kind = KindOf(value);
  switch (kind) {
    case Kind::String: {
      Corvex text;
      value.get_string_value(text);
      return Made(target.set_string(slot, text));
    }
    case Kind::Int:
      return Made(target.set_int(slot, value.get_int_value()));
    case Kind::UInt:
      // Only values above 2147483647 arrive here, which set_int's 32-bit argument can't hold. A
      // double stores them exactly, 3000000000 becoming 3000000000.0.
      return Made(target.set_double(slot, value.get_uint_value()));
    case Kind::Double:
      return Made(target.set_double(slot, value.get_double_value()));
    case Kind::Bool:
      return Made(target.set_bool(slot, value.get_bool_value() != 0 ? 1 : 0));
    case Kind::Null:
    case Kind::Undefined:
      // Null and undefined both become a null entry, so the difference is lost in the container.
      return Made(target.set_null(slot));
    case Kind::Object:
      // The container must be created before it is filled; && keeps that order and skips the
      // filling if creation fails. Passing `path` on lets the nested call see all the objects it
      // lies within.
      return StoreNested<CEF_DictionaryValueClass>(
          target,
          [&](auto& nested) {
            return nested.CreateDictionaryValue() != 0 && nested.FromV8Object(value, &path) != 0;
          },
          [&](auto reference) { return target.set_dictionary(slot, std::move(reference)); });
    case Kind::Array:
      return StoreNested<CEF_ListValueClass>(
          target,
          [&](auto& nested) {
            return nested.CreateListValue() != 0 && nested.FromV8Array(value, &path) != 0;
          },
          [&](auto reference) { return target.set_list(slot, std::move(reference)); });
    default:
      target.Log(Refusal(kind));
      // Stops the container being filled; entries stored before this one stay in it.
      return {true, false, 0};
  }
}

}  // namespace

// The order of the tests decides the kind. Integers are tested before doubles so that they keep
// their integer form, and is_object comes last because array buffers, dates, functions and arrays
// are objects too.
Kind KindOf(CEF_V8ValueClass& value) {
  if (value.is_string() != 0) return Kind::String;
  if (value.is_int() != 0) return Kind::Int;
  if (value.is_uint() != 0) {
    // An unsigned value that fits a signed 32-bit integer counts as Int: 5 is stored by set_int,
    // 3000000000 by set_double.
    return value.get_uint_value() <= std::numeric_limits<std::int32_t>::max() ? Kind::Int
                                                                              : Kind::UInt;
  }
  if (value.is_double() != 0) return Kind::Double;
  if (value.is_bool() != 0) return Kind::Bool;
  if (value.is_null() != 0) return Kind::Null;
  if (value.is_undefined() != 0) return Kind::Undefined;
  if (value.is_array_buffer() != 0) return Kind::ArrayBuffer;
  if (value.is_date() != 0) return Kind::Date;
  if (value.is_function() != 0) return Kind::Function;
  if (value.is_array() != 0) return Kind::Array;
  if (value.is_object() != 0) return Kind::Object;
  return Kind::Unknown;
}

// Decides whether a container may be converted inside those of `outer`. Null means the outermost
// call, which has nothing to compare with.
bool MayEnter(CEF_V8ValueClass& value, const V8Ancestors* outer, CEF_WrappedObjectClass& log) {
  if (outer == nullptr) return true;
  // The outermost object has depth 1. With a limit of 32, a container on level 32 sees an outer
  // depth of 31 and passes; one on level 33 sees 32 and is refused.
  if (outer->depth >= kMaxDepth) {
    log.Log("nested too deep: more than " + std::to_string(kMaxDepth) + " levels");
    return false;
  }
  // Compares with the enclosing objects only. An object reached through two sibling properties is
  // thus converted twice, while one that leads back to itself is refused.
  for (const V8Ancestors* a = outer; a != nullptr; a = a->outer) {
    if (value.is_same(a->value) != 0) {
      log.Log("object contains itself; not followed");
      return false;
    }
  }
  return true;
}

Stored Store(CEF_DictionaryValueClass& target, std::string_view slot, CEF_V8ValueClass& value,
             const V8Ancestors& path) {
  return StoreIn(target, slot, value, path);
}

Stored Store(CEF_ListValueClass& target, std::uint32_t slot, CEF_V8ValueClass& value,
             const V8Ancestors& path) {
  return StoreIn(target, slot, value, path);
}

}  // namespace v8_conversion

namespace {

// The wrapper of one property or element: it is finished with the references left to the
// container that stored the value.
struct Element {
  CEF_V8ValueClass value;
  // Runs at the end of each loop pass and also on the early returns, so no exit needs its own
  // Kill.
  ~Element() { value.Kill(1); }
};

}  // namespace

// Adds the properties to the dictionary this wrapper already holds; it neither creates nor empties
// one. An object without keys gives 1.
std::uint8_t CEF_DictionaryValueClass::FromV8Object(CEF_V8ValueClass& object,
                                                    const V8Ancestors* ancestors) {
  if (object.is_object() == 0) return 0;
  if (!v8_conversion::MayEnter(object, ancestors, *this)) return 0;
  CEF_StringListClass keys;
  if (object.get_keys(keys) == 0) return 0;
  int count = keys.GetCount();
  if (Logging()) Log("from v8 object. # keys: " + std::to_string(count));
  // Lives on the stack and links to the caller's entry, so the chain is valid only while the calls
  // are running and must not be stored.
  V8Ancestors path{object, ancestors, ancestors != nullptr ? ancestors->depth + 1 : 1};
  std::uint8_t answer = 1;
  for (int position = 0; position < count; ++position) {
    std::string key = keys.GetValue(position);
    Element element;
    CefRef<cef_v8value_t> property = object.get_value_bykey(key);
    // Taken before the move, because `property` no longer holds the pointer when the log line
    // needs it.
    auto address = reinterpret_cast<std::uintptr_t>(property.get());
    if (!element.value.Adopt(std::move(property)) || element.value.is_valid() == 0) {
      if (Logging()) {
        Log("invalid object. Address " + std::to_string(address) + " " + std::to_string(position));
      }
      return 0;
    }
    v8_conversion::Stored stored = v8_conversion::Store(*this, key, element.value, path);
    if (stored.stop) return 0;
    if (stored.done) answer = stored.answer > 0 ? 1 : 0;
  }
  return answer;
}

// The counterpart for arrays, with the index as slot. Arrays and objects share one chain of
// ancestors, so an array inside an object inside that same array is noticed too. An empty array
// gives 1.
std::uint8_t CEF_ListValueClass::FromV8Array(CEF_V8ValueClass& array,
                                             const V8Ancestors* ancestors) {
  if (array.is_array() == 0) return 0;
  if (!v8_conversion::MayEnter(array, ancestors, *this)) return 0;
  V8Ancestors path{array, ancestors, ancestors != nullptr ? ancestors->depth + 1 : 1};
  std::uint8_t answer = 1;
  int length = array.get_array_length();
  for (int index = 0; index < length; ++index) {
    Element element;
    if (!element.value.Adopt(array.get_value_byindex(index)) || element.value.is_valid() == 0) {
      Log("invalid object");
      return 0;
    }
    v8_conversion::Stored stored =
        v8_conversion::Store(*this, static_cast<std::uint32_t>(index), element.value, path);
    if (stored.stop) return 0;
    if (stored.done) answer = stored.answer > 0 ? 1 : 0;
  }
  return answer;
}
