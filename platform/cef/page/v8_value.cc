// The page side's script values: making them, their kinds, plain values, exceptions and the
// native state of objects made through this API.
#include "platform/cef/page/v8_value.h"

#include <cmath>
#include <limits>

#include "platform/cef/include/cef_time.h"
#include "platform/cef/page/v8_exception.h"
#include "platform/cef/page/v8_value_entries.h"
#include "platform/cef/strings.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

using Entries = V8ValueEntries;

// The number of a number value, or NaN.
double NumberOf(JSCValue* value) {
  // NaN spares is_int and is_uint a separate kind test: IsWhole refuses it, so a value that is not
  // a number fails there.
  return jsc_value_is_number(value) ? jsc_value_to_double(value)
                                    : std::numeric_limits<double>::quiet_NaN();
}

bool IsWhole(double d) {
  // 3.0 passes and 3.5 does not, as cutting its fraction changes it. -0 compares equal to 0, so
  // only its sign bit tells it apart; an integer could not keep that sign.
  return std::isfinite(d) && std::trunc(d) == d && !(d == 0 && std::signbit(d));
}

template <gboolean (*Test)(JSCValue*)>
int Kind(cef_v8value_t* self) {
  V8Value* value = V8ValueEntries::Self(self);
  return value != nullptr && Test(value->js()) ? 1 : 0;
}

// A call without a result counts as a no. The call's exception is not looked at, so asking for a
// kind leaves has_exception as it was.
bool Answers(const ScriptCall& call) {
  return call.result && jsc_value_to_boolean(call.result.get());
}

}  // namespace

// The value holds a reference to its context, so context() can still be followed after the context
// was released; valid() relies on that.
V8Value::V8Value(V8Context& context, glib::Ref<JSCValue> value, bool user_created)
    : context_(cef_impl::Ref<cef_v8context_t>::Share(context.table())),
      value_(std::move(value)),
      user_created_(user_created) {
  CEF_FILL_TABLE(*table(), V8ValueEntries, _cef_v8value_t, CEF_V8VALUE_MEMBERS);
}

cef_v8value_t* V8Value::New(V8Context& context, glib::Ref<JSCValue> value, bool user_created) {
  // This test lets callers pass on the result of a failed script call without looking at it first.
  if (!value) return nullptr;
  return (new V8Value(context, std::move(value), user_created))->Leak();
}

// Only objects are looked up: a number or string has no identity by which a state could be found.
ObjectState* V8Value::state() const {
  return jsc_value_is_object(js()) ? context().objects().Find(js()) : nullptr;
}

// Members use the answer as their success. A kept exception replaces an earlier one, and a later
// success does not clear it: it stays until clear_exception or the next throw. When rethrowing,
// the exception goes to the context and exception_ is left untouched, so has_exception does not
// report it.
bool V8Value::Settle(glib::Ref<JSCException> exception) {
  if (!exception) return true;
  if (rethrow_) {
    jsc_context_throw_exception(context().js(), exception.get());
  } else {
    exception_ = std::move(exception);
  }
  return false;
}

V8Value* ValidValue(cef_v8value_t* value) {
  V8Value* self = V8Value::Ours(value);
  // A table that is not ours, or a value of a released context, is turned away before the thread
  // check, so it gets its neutral answer without one.
  if (self == nullptr || !self->valid()) return nullptr;
  win32::CheckThread(self->context().thread());
  return self;
}

V8Value* Entries::Object(cef_v8value_t* self) {
  V8Value* value = Self(self);
  return value != nullptr && jsc_value_is_object(value->js()) ? value : nullptr;
}

// Kinds.

int Entries::is_valid(cef_v8value_t* self) { return Self(self) != nullptr; }

int Entries::is_undefined(cef_v8value_t* self) { return Kind<jsc_value_is_undefined>(self); }
int Entries::is_null(cef_v8value_t* self) { return Kind<jsc_value_is_null>(self); }
int Entries::is_bool(cef_v8value_t* self) { return Kind<jsc_value_is_boolean>(self); }
int Entries::is_double(cef_v8value_t* self) { return Kind<jsc_value_is_number>(self); }
int Entries::is_string(cef_v8value_t* self) { return Kind<jsc_value_is_string>(self); }
int Entries::is_object(cef_v8value_t* self) { return Kind<jsc_value_is_object>(self); }
int Entries::is_array(cef_v8value_t* self) { return Kind<jsc_value_is_array>(self); }
int Entries::is_array_buffer(cef_v8value_t* self) { return Kind<jsc_value_is_array_buffer>(self); }
int Entries::is_function(cef_v8value_t* self) { return Kind<jsc_value_is_function>(self); }

int Entries::is_int(cef_v8value_t* self) {
  V8Value* value = Self(self);
  if (value == nullptr) return 0;
  double d = NumberOf(value->js());
  // Both limits are exact as doubles, so nothing is rounded at the edges: 2147483647 is an int and
  // 2147483648 is not, though is_uint accepts it.
  return IsWhole(d) && d >= std::numeric_limits<std::int32_t>::min() &&
         d <= std::numeric_limits<std::int32_t>::max();
}

int Entries::is_uint(cef_v8value_t* self) {
  V8Value* value = Self(self);
  if (value == nullptr) return 0;
  double d = NumberOf(value->js());
  // The ranges overlap: 7 answers both is_int and is_uint, -1 only is_int, and 4294967295 only
  // is_uint.
  return IsWhole(d) && d >= 0 && d <= std::numeric_limits<std::uint32_t>::max();
}

int Entries::is_date(cef_v8value_t* self) {
  V8Value* value = Object(self);
  // Object refuses plain values first, so the script helper runs for objects only.
  return value != nullptr && Answers(value->context().helpers().Call(Helper::kIsDate, {value->js()}));
}

int Entries::is_promise(cef_v8value_t* self) {
  V8Value* value = Object(self);
  return value != nullptr &&
         Answers(value->context().helpers().Call(Helper::kIsPromise, {value->js()}));
}

int Entries::is_same(cef_v8value_t* self, cef_v8value_t* that) {
  // The reference to `that` is taken over before any test, so each return releases it.
  cef_impl::Ref<cef_v8value_t> other = Take(that);
  V8Value* a = Self(self);
  V8Value* b = Self(other.get());
  // Values of different contexts are never the same here, and they are not handed to one context's
  // helper together.
  if (a == nullptr || b == nullptr || &a->context() != &b->context()) return 0;
  return Answers(a->context().helpers().Call(Helper::kIs, {a->js(), b->js()}));
}

int Entries::is_user_created(cef_v8value_t* self) {
  V8Value* value = Self(self);
  // user_created_ belongs to this wrapper only. An object that comes back from a script gets a new
  // wrapper without the flag, but its registered state still shows that it was made here. A number
  // or string has no state, so it loses the mark on such a trip.
  return value != nullptr && (value->user_created_ || value->state() != nullptr);
}

// Plain values.

int Entries::get_bool_value(cef_v8value_t* self) {
  V8Value* value = Self(self);
  // This converts as a script's condition does and asks for no boolean: 0 and the empty string are
  // false, other text is true.
  return value != nullptr && jsc_value_to_boolean(value->js());
}

int32_t Entries::get_int_value(cef_v8value_t* self) {
  V8Value* value = Self(self);
  return value != nullptr ? jsc_value_to_int32(value->js()) : 0;
}

uint32_t Entries::get_uint_value(cef_v8value_t* self) {
  V8Value* value = Self(self);
  if (value == nullptr) return 0;
  double d = jsc_value_to_double(value->js());
  if (!std::isfinite(d)) return 0;
  // Cuts the fraction, then wraps modulo 2^32: 4294967297.5 becomes 4294967297 and then 1. fmod
  // keeps the sign, so -1 stays -1 and the next line lifts it to 4294967295. That must come before
  // the cast, since casting a negative double to an unsigned type is undefined.
  double wrapped = std::fmod(std::trunc(d), 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<uint32_t>(wrapped);
}

double Entries::get_double_value(cef_v8value_t* self) {
  V8Value* value = Self(self);
  return value != nullptr ? jsc_value_to_double(value->js()) : 0.0;
}

cef_time_t Entries::get_date_value(cef_v8value_t* self) {
  cef_time_t time{};
  if (is_date(self) == 0) return time;
  // is_date has just found a valid value behind `self`, so the result needs no null test.
  V8Value* value = Self(self);
  ScriptCall call = value->context().helpers().Call(Helper::kTime, {value->js()});
  // Scripts count milliseconds and cef_time_from_doublet takes seconds: 1500 becomes 1.5. Without
  // a result the time stays all zero.
  if (call.result) cef_time_from_doublet(jsc_value_to_double(call.result.get()) / 1000.0, &time);
  return time;
}

cef_string_userfree_t Entries::get_string_value(cef_v8value_t* self) {
  V8Value* value = Self(self);
  // jsc_value_to_string would turn other kinds into text too, so the kind is tested first: the
  // number 12 answers NULL and not "12".
  if (value == nullptr || !jsc_value_is_string(value->js())) return nullptr;
  glib::UniquePtr<char> text(jsc_value_to_string(value->js()));
  return text ? cef_impl::NewUserFree(cef_impl::FromUtf8(text.get())) : nullptr;
}

// Exceptions.

int Entries::has_exception(cef_v8value_t* self) {
  V8Value* value = Self(self);
  return value != nullptr && value->exception_;
}

cef_v8exception_t* Entries::get_exception(cef_v8value_t* self) {
  V8Value* value = Self(self);
  // Each call makes a new copy for the caller, so one handed out earlier stays readable after
  // clear_exception.
  return value != nullptr && value->exception_ ? NewException(value->exception_.get()) : nullptr;
}

int Entries::clear_exception(cef_v8value_t* self) {
  V8Value* value = Self(self);
  if (value == nullptr) return 0;
  value->exception_ = {};
  return 1;
}

int Entries::will_rethrow_exceptions(cef_v8value_t* self) {
  V8Value* value = Self(self);
  return value != nullptr && value->rethrow_;
}

int Entries::set_rethrow_exceptions(cef_v8value_t* self, int rethrow) {
  V8Value* value = Self(self);
  if (value == nullptr) return 0;
  // The switch affects exceptions thrown from now on; one that is already kept stays until it is
  // cleared.
  value->rethrow_ = rethrow != 0;
  return 1;
}

// Native state of objects made through this API.

int Entries::set_user_data(cef_v8value_t* self, cef_base_ref_counted_t* user_data) {
  // The reference is adopted first, so it is released when the value has no state to keep it in.
  // When it is stored, it replaces the data set before.
  auto held = cef_impl::Ref<cef_base_ref_counted_t>::Adopt(user_data);
  V8Value* value = Self(self);
  ObjectState* state = value != nullptr ? value->state() : nullptr;
  if (state == nullptr) return 0;
  state->user_data = std::move(held);
  return 1;
}

cef_base_ref_counted_t* Entries::get_user_data(cef_v8value_t* self) {
  V8Value* value = Self(self);
  ObjectState* state = value != nullptr ? value->state() : nullptr;
  // The caller gets a reference of its own, and the state keeps the one it has.
  return state != nullptr ? state->user_data.NewReference() : nullptr;
}

int Entries::get_externally_allocated_memory(cef_v8value_t* self) {
  V8Value* value = Self(self);
  ObjectState* state = value != nullptr ? value->state() : nullptr;
  return state != nullptr ? state->external_memory : 0;
}

int Entries::adjust_externally_allocated_memory(cef_v8value_t* self, int change_in_bytes) {
  V8Value* value = Self(self);
  ObjectState* state = value != nullptr ? value->state() : nullptr;
  if (state == nullptr) return 0;
  // The change may be negative: 1000 and then -400 leaves 600. The total lives in the object's
  // state, so all wrappers of one object share it, and it is only counted here: the engine is not
  // told.
  state->external_memory += change_in_bytes;
  return state->external_memory;
}

}  // namespace cef_page
