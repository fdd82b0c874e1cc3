// The entry points of the page side's cef_v8value_t, one per member; defined by area in
// v8_value.cc (kinds, plain values, exceptions, native state), v8_value_objects.cc
// (properties, keys, arrays and array buffers) and v8_value_functions.cc (functions, promises).
#pragma once

#include "platform/cef/include/cef_v8.h"
#include "platform/cef/page/v8_value.h"
#include "platform/cef/table_fill.h"

namespace cef_page {

struct V8ValueEntries {
  CEF_DECLARE_ENTRIES(_cef_v8value_t, CEF_V8VALUE_MEMBERS)

  static V8Value* Self(cef_v8value_t* self) { return ValidValue(self); }
  // Self when it holds an object, else nullptr.
  static V8Value* Object(cef_v8value_t* self);
};

// A value handed to a member: its reference is taken over (and released when the member goes).
inline cef_impl::Ref<cef_v8value_t> Take(cef_v8value_t* value) {
  return cef_impl::Ref<cef_v8value_t>::Adopt(value);
}

}  // namespace cef_page
