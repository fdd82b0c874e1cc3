// The V8 value creators of the C API, forwarding to the installed set.
#include "platform/cef/installed_functions.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/v8_functions.h"

namespace {

cef_impl::InstalledFunctions<cef_impl::V8Functions> installed;

// Fetches the set anew on each call, so creators installed later take effect without the callers
// below holding on to anything.
cef_impl::V8Functions Installed() { return installed.Get(); }

// The installed creator's answer, or NULL when there is none.
template <auto Member, typename... Args>
cef_v8value_t* Create(Args... args) {
  // Member selects one function pointer of the set. It is read once into a local, so the null test
  // and the call use the same pointer even if the set is replaced in between.
  auto create = Installed().*Member;
  return create != nullptr ? create(args...) : nullptr;
}

}  // namespace

namespace cef_impl {

V8Functions InstallV8Functions(const V8Functions& functions) {
  return installed.Replace(functions);
}

}  // namespace cef_impl

using cef_impl::V8Functions;

// The creators that go through Create take either no arguments or ones that carry no reference, so
// returning NULL leaves nothing to release. Arguments are forwarded unchecked; a NULL date or a
// negative array length is for the installed creator to handle.
cef_v8value_t* cef_v8value_create_undefined(void) {
  return Create<&V8Functions::create_undefined>();
}
cef_v8value_t* cef_v8value_create_null(void) { return Create<&V8Functions::create_null>(); }
cef_v8value_t* cef_v8value_create_bool(int value) {
  return Create<&V8Functions::create_bool>(value);
}
cef_v8value_t* cef_v8value_create_int(int32_t value) {
  return Create<&V8Functions::create_int>(value);
}
cef_v8value_t* cef_v8value_create_uint(uint32_t value) {
  return Create<&V8Functions::create_uint>(value);
}
cef_v8value_t* cef_v8value_create_double(double value) {
  return Create<&V8Functions::create_double>(value);
}
cef_v8value_t* cef_v8value_create_date(const cef_time_t* date) {
  return Create<&V8Functions::create_date>(date);
}
cef_v8value_t* cef_v8value_create_string(const cef_string_t* value) {
  return Create<&V8Functions::create_string>(value);
}

// Without a creator the references that came with the arguments go back at once.
cef_v8value_t* cef_v8value_create_object(cef_v8accessor_t* accessor,
                                         cef_v8interceptor_t* interceptor) {
  // Create is not used here because its NULL path would leave both references unreleased. When a
  // creator exists they pass to it along with the call, so they must not be released here as well.
  auto create = Installed().create_object;
  if (create != nullptr) return create(accessor, interceptor);
  cef_impl::Ref<cef_v8accessor_t>::Adopt(accessor);
  cef_impl::Ref<cef_v8interceptor_t>::Adopt(interceptor);
  return nullptr;
}
cef_v8value_t* cef_v8value_create_function(const cef_string_t* name, cef_v8handler_t* handler) {
  auto create = Installed().create_function;
  if (create != nullptr) return create(name, handler);
  // The temporary Ref dies at the end of the statement and drops the handler's reference. The name
  // is only borrowed and needs nothing.
  cef_impl::Ref<cef_v8handler_t>::Adopt(handler);
  return nullptr;
}
cef_v8value_t* cef_v8value_create_array(int length) {
  return Create<&V8Functions::create_array>(length);
}
