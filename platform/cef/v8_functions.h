// The functions behind the cef_v8value_create_* creators. The page side installs its own in a
// page process; elsewhere there are no script values and every creator answers NULL. Tests
// install fakes and put the previous set back.
#pragma once

#include "platform/cef/include/cef_v8.h"

namespace cef_impl {

struct V8Functions {
  cef_v8value_t* (*create_undefined)() = nullptr;
  cef_v8value_t* (*create_null)() = nullptr;
  cef_v8value_t* (*create_bool)(int value) = nullptr;
  cef_v8value_t* (*create_int)(int32_t value) = nullptr;
  cef_v8value_t* (*create_uint)(uint32_t value) = nullptr;
  cef_v8value_t* (*create_double)(double value) = nullptr;
  cef_v8value_t* (*create_date)(const cef_time_t* date) = nullptr;
  cef_v8value_t* (*create_string)(const cef_string_t* value) = nullptr;
  cef_v8value_t* (*create_object)(cef_v8accessor_t* accessor,
                                  cef_v8interceptor_t* interceptor) = nullptr;
  cef_v8value_t* (*create_function)(const cef_string_t* name, cef_v8handler_t* handler) = nullptr;
  cef_v8value_t* (*create_array)(int length) = nullptr;
};

// The creators called from now on; answers the set installed before.
V8Functions InstallV8Functions(const V8Functions& functions);

}  // namespace cef_impl
