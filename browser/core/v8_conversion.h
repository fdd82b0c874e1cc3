// What the conversions from V8 values into CEF containers share: the path of values being
// converted (which bounds the depth and stops at an object met again inside itself), and one
// rule for what each V8 value becomes in a dictionary or a list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"
#include "browser/core/v8_value.h"

// One value being converted and the values it lies inside.
struct V8Ancestors {
  CEF_V8ValueClass& value;
  const V8Ancestors* outer;
  int depth;  // 1 for the outermost value
};

namespace v8_conversion {

inline constexpr int kMaxDepth = 32;

// What a V8 value is, for a container. Numbers: Int for a whole number in the signed 32-bit
// range, UInt for one in the unsigned range above it (stored as a double, since an int would
// turn it negative), Double for any other.
enum class Kind {
  String,
  Int,
  UInt,
  Double,
  Bool,
  Null,
  Undefined,
  Array,
  Object,
  ArrayBuffer,
  Date,
  Function,
  Unknown
};
// Functions, arrays, dates and array buffers are objects too: they are told apart first.
Kind KindOf(CEF_V8ValueClass& value);

// Whether `value` may be converted below `outer`: not deeper than kMaxDepth, and not one of the
// values it lies inside (a cycle). Logs through `log` why not.
bool MayEnter(CEF_V8ValueClass& value, const V8Ancestors* outer, CEF_WrappedObjectClass& log);

// The outcome of converting one V8 value into a container slot.
struct Stored {
  bool stop = false;  // the conversion ends with false
  bool done = false;  // a store was made; `answer` is its answer
  int answer = 0;
};

// Stores `value` at `slot` of the dictionary (a key) or the list (an index): strings, numbers,
// booleans, null and undefined (as null), arrays (as lists) and other objects (as
// dictionaries); array buffers, dates and functions stop the conversion.
Stored Store(CEF_DictionaryValueClass& target, std::string_view slot, CEF_V8ValueClass& value,
             const V8Ancestors& path);
Stored Store(CEF_ListValueClass& target, std::uint32_t slot, CEF_V8ValueClass& value,
             const V8Ancestors& path);

}  // namespace v8_conversion
