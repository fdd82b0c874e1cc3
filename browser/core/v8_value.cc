#include "browser/core/v8_value.h"

#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"

std::uint8_t CEF_V8ValueClass::Init(void* address) {
  return InitTable(address, {-100, "CEF_V8ValueClass.Init", "V8Value"});
}

void CEF_V8ValueClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

template <typename Create>
std::uint8_t CEF_V8ValueClass::Created(std::string_view method, std::string_view trace,
                                       Create create) {
  if (Inited == 0 && !trace.empty()) Log(trace);
  return CreateTable(create, -100, -101, method);
}

std::uint8_t CEF_V8ValueClass::CreateUndefined() {
  return Created("CEF_V8ValueClass.CreateUndefined", "!!Create v8value undefined",
                 [] { return cef_v8value_create_undefined(); });
}

std::uint8_t CEF_V8ValueClass::CreateNull() {
  return Created("CEF_V8ValueClass.CreateNull", "!!Create v8value null",
                 [] { return cef_v8value_create_null(); });
}

std::uint8_t CEF_V8ValueClass::CreateBool(std::uint8_t value) {
  return Created("CEF_V8ValueClass.CreateBool", "!!Create v8value bool",
                 [value] { return cef_v8value_create_bool(value); });
}

std::uint8_t CEF_V8ValueClass::CreateInt(std::int32_t value) {
  return Created("CEF_V8ValueClass.CreateInt", "!!Create v8value int",
                 [value] { return cef_v8value_create_int(value); });
}

std::uint8_t CEF_V8ValueClass::CreateUInt(std::uint32_t value) {
  return Created("CEF_V8ValueClass.CreateUInt", "!!Create v8value uint",
                 [value] { return cef_v8value_create_uint(value); });
}

std::uint8_t CEF_V8ValueClass::CreateDouble(double value) {
  return Created("CEF_V8ValueClass.CreateDouble", "!!Create v8value double",
                 [value] { return cef_v8value_create_double(value); });
}

std::uint8_t CEF_V8ValueClass::CreateDate(CEF_TimeClass& date) {
  return Created("CEF_V8ValueClass.CreateDate", "!!Create v8value date",
                 [&date] { return cef_v8value_create_date(date.GetReference()); });
}

std::uint8_t CEF_V8ValueClass::CreateString(std::string_view text) {
  Corvex clipped;
  clipped.SetValue(text, 1);
  return CreateString(clipped);
}

std::uint8_t CEF_V8ValueClass::CreateString(const Corvex& text) {
  CEF_StringClass value;
  value.SetValue(text);
  return Created("CEF_V8ValueClass.CreateString", "!!Create v8value string",
                 [&value] { return cef_v8value_create_string(value.GetReference()); });
}

std::uint8_t CEF_V8ValueClass::CreateObject() {
  return Created("CEF_V8ValueClass.CreateObject", "!!Create v8value object",
                 [] { return cef_v8value_create_object(nullptr, nullptr); });
}

std::uint8_t CEF_V8ValueClass::CreateObject(CEF_DictionaryValueClass& dictionary) {
  return dictionary.ToV8Object(*this);
}

std::uint8_t CEF_V8ValueClass::CreateFunction(std::string_view name, cef_v8handler_t* handler) {
  CEF_StringClass text;
  text.SetValue(name, Corvex::kAnsi, -1);
  return CreateFunction(text, handler);
}

// The name's own encoding: its bytes are not ANSI text when the object holds UTF-8 or UTF-16.
std::uint8_t CEF_V8ValueClass::CreateFunction(const Corvex& name, cef_v8handler_t* handler) {
  CEF_StringClass text;
  text.SetValue(name);
  return CreateFunction(text, handler);
}

std::uint8_t CEF_V8ValueClass::CreateFunction(CEF_StringClass& name, cef_v8handler_t* handler) {
  return Created("CEF_V8ValueClass.CreateFunction", "!!Create v8value function", [&] {
    return cef_v8value_create_function(name.GetReference(), handler);
  });
}

std::uint8_t CEF_V8ValueClass::CreateArray(std::int32_t length) {
  return Created("CEF_V8ValueClass.CreateArray", {},
                 [length] { return cef_v8value_create_array(length); });
}

std::uint8_t CEF_V8ValueClass::CreateArray(CEF_ListValueClass& list) {
  return list.ToV8Array(*this);
}

int CEF_V8ValueClass::is_valid() {
  return Call("CEF_V8ValueClass.is_valid", &cef_v8value_t::is_valid);
}
int CEF_V8ValueClass::is_undefined() {
  return Call("CEF_V8ValueClass.is_undefined", &cef_v8value_t::is_undefined);
}
int CEF_V8ValueClass::is_null() { return Call("CEF_V8ValueClass.is_null", &cef_v8value_t::is_null); }
int CEF_V8ValueClass::is_bool() { return Call("CEF_V8ValueClass.is_bool", &cef_v8value_t::is_bool); }
int CEF_V8ValueClass::is_int() { return Call("CEF_V8ValueClass.is_int", &cef_v8value_t::is_int); }
int CEF_V8ValueClass::is_uint() { return Call("CEF_V8ValueClass.is_uint", &cef_v8value_t::is_uint); }
int CEF_V8ValueClass::is_double() {
  return Call("CEF_V8ValueClass.is_double", &cef_v8value_t::is_double);
}
int CEF_V8ValueClass::is_date() { return Call("CEF_V8ValueClass.is_date", &cef_v8value_t::is_date); }
int CEF_V8ValueClass::is_string() {
  return Call("CEF_V8ValueClass.is_string", &cef_v8value_t::is_string);
}
int CEF_V8ValueClass::is_object() {
  return Call("CEF_V8ValueClass.is_object", &cef_v8value_t::is_object);
}
int CEF_V8ValueClass::is_array() {
  return Call("CEF_V8ValueClass.is_array", &cef_v8value_t::is_array);
}
int CEF_V8ValueClass::is_array_buffer() {
  return Call("CEF_V8ValueClass.is_array_buffer", &cef_v8value_t::is_array_buffer);
}
int CEF_V8ValueClass::is_function() {
  return Call("CEF_V8ValueClass.is_function", &cef_v8value_t::is_function);
}
int CEF_V8ValueClass::is_promise() {
  return Call("CEF_V8ValueClass.is_promise", &cef_v8value_t::is_promise);
}
int CEF_V8ValueClass::is_user_created() {
  return Call("CEF_V8ValueClass.is_user_created", &cef_v8value_t::is_user_created);
}

int CEF_V8ValueClass::get_bool_value() {
  return Call("CEF_V8ValueClass.get_bool_value", &cef_v8value_t::get_bool_value);
}
std::int32_t CEF_V8ValueClass::get_int_value() {
  return Call("CEF_V8ValueClass.get_int_value", &cef_v8value_t::get_int_value);
}
std::uint32_t CEF_V8ValueClass::get_uint_value() {
  return Call("CEF_V8ValueClass.get_uint_value", &cef_v8value_t::get_uint_value);
}
double CEF_V8ValueClass::get_double_value() {
  return Call("CEF_V8ValueClass.get_double_value", &cef_v8value_t::get_double_value);
}

std::uint8_t CEF_V8ValueClass::get_date_value(CEF_TimeClass&) { return 0; }

std::uint8_t CEF_V8ValueClass::get_string_value(Corvex& value) {
  return Wrapped("CEF_V8ValueClass.get_string_value", std::uint8_t{0}, [&]() -> std::uint8_t {
    if (TableCopy.get_string_value != nullptr) {
      TakeUserFreeString(TableCopy.get_string_value(Object()), value, Corvex::kAnsi, -1);
    }
    return 1;
  });
}

int CEF_V8ValueClass::get_array_length() {
  return Call("CEF_V8ValueClass.get_array_length", &cef_v8value_t::get_array_length);
}

int CEF_V8ValueClass::get_keys(CEF_StringListClass& keys) {
  return Call("CEF_V8ValueClass.get_keys", &cef_v8value_t::get_keys, keys.GetReference());
}

cef_v8value_t* CEF_V8ValueClass::get_value_bykey(std::string_view key) {
  CEF_StringClass k;
  k.SetValue(key, Corvex::kAnsi, -1);
  return Call("CEF_V8ValueClass.get_value_bykey", &cef_v8value_t::get_value_bykey,
              static_cast<const cef_string_t*>(k.GetReference()));
}

cef_v8value_t* CEF_V8ValueClass::get_value_byindex(std::int32_t index) {
  return Call("CEF_V8ValueClass.get_value_byindex", &cef_v8value_t::get_value_byindex, index);
}

template <typename Function, typename Use>
int CEF_V8ValueClass::HandOver(std::string_view method, Function cef_v8value_t::*member,
                               CEF_V8ValueClass& value, Use use) {
  if (Inited == 0) {
    ErrorTrap(-1, method);
    return 0;
  }
  auto handed = cef_impl::Ref<cef_v8value_t>::Adopt(
      value.IsInitialized() != 0 ? static_cast<cef_v8value_t*>(value.GetReference()) : nullptr);
  return Wrapped(method, 0, [&]() -> int {
    Function function = TableCopy.*member;
    if (function == nullptr || !handed) return 0;
    return use(function, handed.Release());
  });
}

int CEF_V8ValueClass::is_same(CEF_V8ValueClass& other) {
  return HandOver("CEF_V8ValueClass.is_same", &cef_v8value_t::is_same, other,
                  [this](auto function, cef_v8value_t* that) { return function(Object(), that); });
}

int CEF_V8ValueClass::set_value_bykey(std::string_view key, CEF_V8ValueClass& value,
                                      int attribute) {
  CEF_StringClass k;
  k.SetValue(key, Corvex::kAnsi, -1);
  return HandOver("CEF_V8ValueClass.set_value_bykey", &cef_v8value_t::set_value_bykey, value,
                  [&](auto function, cef_v8value_t* handed) {
                    return function(Object(), k.GetReference(), handed, attribute);
                  });
}

int CEF_V8ValueClass::set_value_byindex(std::int32_t index, CEF_V8ValueClass& value) {
  return HandOver("CEF_V8ValueClass.set_value_byindex", &cef_v8value_t::set_value_byindex, value,
                  [&](auto function, cef_v8value_t* handed) {
                    return function(Object(), index, handed);
                  });
}
