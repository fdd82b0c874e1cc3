/*
 * Makes script values and passes them to and from CEF. The creators that call CEF go through
 * Created, which gives CreateTable a callable that makes the value this wrapper will hold; the
 * dictionary and list overloads let the container do the building. Readers and setters convert
 * keys to CEF strings that live just for the call. A value passed as an argument travels with a
 * new reference, so its wrapper keeps its own.
 */
#include "browser/core/v8_value.h"

#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"

std::uint8_t CEF_V8ValueClass::Init(void* address) { return InitTable(address, {-100, "V8Value"}); }

void CEF_V8ValueClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

// The trace is logged only while the wrapper is empty, so replacing a held value leaves no trace,
// and neither does an empty trace text. Some callers' lambdas capture locals by reference, so
// `create` must not be kept beyond this call.
template <typename Create>
std::uint8_t CEF_V8ValueClass::Created(std::string_view method, std::string_view trace,
                                       Create create) {
  if (Inited == 0 && !trace.empty()) Log(trace);
  return CreateTable(create, -100, -101, method);
}

std::uint8_t CEF_V8ValueClass::CreateUndefined() {
  return Created(Label<"CreateUndefined">(), "!!Create v8value undefined",
                 [] { return cef_v8value_create_undefined(); });
}

std::uint8_t CEF_V8ValueClass::CreateNull() {
  return Created(Label<"CreateNull">(), "!!Create v8value null",
                 [] { return cef_v8value_create_null(); });
}

std::uint8_t CEF_V8ValueClass::CreateBool(std::uint8_t value) {
  return Created(Label<"CreateBool">(), "!!Create v8value bool",
                 [value] { return cef_v8value_create_bool(value); });
}

std::uint8_t CEF_V8ValueClass::CreateInt(std::int32_t value) {
  return Created(Label<"CreateInt">(), "!!Create v8value int",
                 [value] { return cef_v8value_create_int(value); });
}

std::uint8_t CEF_V8ValueClass::CreateUInt(std::uint32_t value) {
  return Created(Label<"CreateUInt">(), "!!Create v8value uint",
                 [value] { return cef_v8value_create_uint(value); });
}

std::uint8_t CEF_V8ValueClass::CreateDouble(double value) {
  return Created(Label<"CreateDouble">(), "!!Create v8value double",
                 [value] { return cef_v8value_create_double(value); });
}

std::uint8_t CEF_V8ValueClass::CreateDate(CEF_TimeClass& date) {
  return Created(Label<"CreateDate">(), "!!Create v8value date",
                 [&date] { return cef_v8value_create_date(date.GetReference()); });
}

std::uint8_t CEF_V8ValueClass::CreateString(std::string_view text) {
  // The text goes through a Corvex so that the trimming happens there and the other overload does
  // the conversion: "ab  " becomes the script string "ab".
  Corvex clipped;
  clipped.SetValue(text, 1);
  return CreateString(clipped);
}

std::uint8_t CEF_V8ValueClass::CreateString(const Corvex& text) {
  CEF_StringClass value;
  value.SetValue(text);
  return Created(Label<"CreateString">(), "!!Create v8value string",
                 [&value] { return cef_v8value_create_string(value.GetReference()); });
}

std::uint8_t CEF_V8ValueClass::CreateObject() {
  return Created(Label<"CreateObject">(), "!!Create v8value object",
                 [] { return cef_v8value_create_object(nullptr, nullptr); });
}

std::uint8_t CEF_V8ValueClass::CreateObject(CEF_DictionaryValueClass& dictionary) {
  return dictionary.ToV8Object(*this);
}

std::uint8_t CEF_V8ValueClass::CreateFunction(std::string_view name,
                                              CefRef<cef_v8handler_t> handler) {
  CEF_StringClass text;
  text.SetValue(name, Corvex::kAnsi, -1);
  return CreateFunction(text, std::move(handler));
}

// The name's own encoding: its bytes are not ANSI text when the object holds UTF-8 or UTF-16.
std::uint8_t CEF_V8ValueClass::CreateFunction(const Corvex& name, CefRef<cef_v8handler_t> handler) {
  CEF_StringClass text;
  text.SetValue(name);
  return CreateFunction(text, std::move(handler));
}

std::uint8_t CEF_V8ValueClass::CreateFunction(CEF_StringClass& name,
                                              CefRef<cef_v8handler_t> handler) {
  return Created(Label<"CreateFunction">(), "!!Create v8value function", [&] {
    // Release sits inside the lambda so that the handler's reference leaves the CefRef only when
    // CEF is really called. If the lambda never runs, the CefRef still owns the reference and
    // gives it back.
    return cef_v8value_create_function(name.GetReference(), handler.Release());
  });
}

std::uint8_t CEF_V8ValueClass::CreateArray(std::int32_t length) {
  return Created(Label<"CreateArray">(), {}, [length] { return cef_v8value_create_array(length); });
}

std::uint8_t CEF_V8ValueClass::CreateArray(CEF_ListValueClass& list) {
  return list.ToV8Array(*this);
}

std::uint8_t CEF_V8ValueClass::get_date_value(CEF_TimeClass&) { return 0; }

std::uint8_t CEF_V8ValueClass::get_string_value(Corvex& value) {
  // The outer Wrapped answers 0 on an empty wrapper before the holder from Operation is
  // dereferenced. Its lock is recursive, so the nested operation can take it again. GetValue's own
  // answer is dropped, so a caller that reuses a Corvex has to clear it first to notice an empty
  // string.
  return Wrapped(Label<"get_string_value">(), std::uint8_t{0}, [&]() -> std::uint8_t {
    Operation(Label<"get_string_value">(), &cef_v8value_t::get_string_value)
        ->GetValue(value, Corvex::kAnsi, -1);
    return 1;
  });
}

int CEF_V8ValueClass::get_keys(CEF_StringListClass& keys) {
  return Call(Label<"get_keys">(), &cef_v8value_t::get_keys, keys.GetReference());
}

CefRef<cef_v8value_t> CEF_V8ValueClass::get_value_bykey(std::string_view key) {
  CEF_StringClass k;
  k.SetValue(key, Corvex::kAnsi, -1);
  // The property comes back as a CefRef that owns its reference, so a caller that ignores the
  // result leaks nothing. The converted key stays alive in `k` until the call has returned.
  return Operation(Label<"get_value_bykey">(), &cef_v8value_t::get_value_bykey,
                   static_cast<const cef_string_t*>(k.GetReference()));
}

int CEF_V8ValueClass::is_same(CEF_V8ValueClass& other) {
  // CEF takes over the reference of an object argument. Handing over the bare address would use up
  // the one that `other` still has to release in Kill.
  return Call(Label<"is_same">(), &cef_v8value_t::is_same, other.NewReference());
}

int CEF_V8ValueClass::set_value_bykey(std::string_view key, CEF_V8ValueClass& value,
                                      int attribute) {
  CEF_StringClass k;
  k.SetValue(key, Corvex::kAnsi, -1);
  // The new reference is taken while the arguments are evaluated, before Call can find this
  // wrapper empty. It travels as a CefRef, so a refused call gives it back.
  return Call(Label<"set_value_bykey">(), &cef_v8value_t::set_value_bykey,
              static_cast<const cef_string_t*>(k.GetReference()), value.NewReference(), attribute);
}

int CEF_V8ValueClass::set_value_byindex(std::int32_t index, CEF_V8ValueClass& value) {
  return Call(Label<"set_value_byindex">(), &cef_v8value_t::set_value_byindex, index,
              value.NewReference());
}
