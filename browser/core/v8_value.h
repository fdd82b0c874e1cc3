// CEF_V8ValueClass: wraps one script value of a page process (cef_v8value_t). A creator makes
// the wrapper hold a new value (replacing one it held); getters answer CEF's results unchanged.
// Values read by key or index come back as bare addresses carrying one reference for the
// caller (adopt them with Init); values stored hand CEF a reference of their own. Used on the
// page's main thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/core/cef_string.h"
#include "browser/core/time.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_v8.h"

class CEF_DictionaryValueClass;
class CEF_ListValueClass;

class CEF_V8ValueClass : public CEF_WrappedTableClass<cef_v8value_t, "CEF_V8ValueClass"> {
 public:
  std::uint8_t Init(void* address) override;

  virtual std::uint8_t CreateUndefined();
  virtual std::uint8_t CreateNull();
  virtual std::uint8_t CreateBool(std::uint8_t value);
  virtual std::uint8_t CreateInt(std::int32_t value);
  virtual std::uint8_t CreateUInt(std::uint32_t value);
  virtual std::uint8_t CreateDouble(double value);
  virtual std::uint8_t CreateDate(CEF_TimeClass& date);
  // Trailing spaces removed; ANSI in the default code page.
  virtual std::uint8_t CreateString(std::string_view text);
  // Converted by the object's own encoding and code page.
  virtual std::uint8_t CreateString(const Corvex& text);
  virtual std::uint8_t CreateObject();
  // A flat object from the dictionary (CEF_DictionaryValueClass::ToV8Object).
  virtual std::uint8_t CreateObject(CEF_DictionaryValueClass& dictionary);
  // The function takes over the handler's reference.
  virtual std::uint8_t CreateFunction(std::string_view name, CefRef<cef_v8handler_t> handler);
  virtual std::uint8_t CreateFunction(const Corvex& name, CefRef<cef_v8handler_t> handler);
  virtual std::uint8_t CreateArray(std::int32_t length);
  // An array from the list (CEF_ListValueClass::ToV8Array).
  virtual std::uint8_t CreateArray(CEF_ListValueClass& list);

  CEF_WRAPPED_CALL(is_valid, is_valid)
  CEF_WRAPPED_CALL(is_undefined, is_undefined)
  CEF_WRAPPED_CALL(is_null, is_null)
  CEF_WRAPPED_CALL(is_bool, is_bool)
  CEF_WRAPPED_CALL(is_int, is_int)
  CEF_WRAPPED_CALL(is_uint, is_uint)
  CEF_WRAPPED_CALL(is_double, is_double)
  CEF_WRAPPED_CALL(is_date, is_date)
  CEF_WRAPPED_CALL(is_string, is_string)
  CEF_WRAPPED_CALL(is_object, is_object)
  CEF_WRAPPED_CALL(is_array, is_array)
  CEF_WRAPPED_CALL(is_array_buffer, is_array_buffer)
  CEF_WRAPPED_CALL(is_function, is_function)
  CEF_WRAPPED_CALL(is_promise, is_promise)
  CEF_WRAPPED_CALL(is_user_created, is_user_created)
  CEF_WRAPPED_CALL(get_bool_value, get_bool_value)
  CEF_WRAPPED_CALL(get_int_value, get_int_value)
  CEF_WRAPPED_CALL(get_uint_value, get_uint_value)
  CEF_WRAPPED_CALL(get_double_value, get_double_value)
  CEF_WRAPPED_CALL(get_array_length, get_array_length)
  // get_value_byindex (index): the element, with a reference for the caller.
  CEF_WRAPPED_CALL(get_value_byindex, get_value_byindex)
  // Hands CEF a new reference to the other value.
  int is_same(CEF_V8ValueClass& other);
  // Dates are not read back: false, the time unchanged, no call and no report.
  std::uint8_t get_date_value(CEF_TimeClass& date);
  // ANSI in the default code page. True whenever a value is held; with no text from CEF (an
  // empty string) the object keeps what it had.
  std::uint8_t get_string_value(Corvex& value);
  // Appends the keys to the caller's list, which is not emptied first.
  int get_keys(CEF_StringListClass& keys);
  // Keys are ANSI text in the default code page. The property, with a reference for the caller.
  CefRef<cef_v8value_t> get_value_bykey(std::string_view key);
  // Hand CEF a new reference to the value. `attribute` is CEF's property-attribute sum
  // (1 read-only).
  int set_value_bykey(std::string_view key, CEF_V8ValueClass& value, int attribute);
  int set_value_byindex(std::int32_t index, CEF_V8ValueClass& value);

 protected:
  void LogSizeMismatch(std::size_t size) override;

 private:
  template <typename Create>
  std::uint8_t Created(std::string_view method, std::string_view trace, Create create);
  std::uint8_t CreateFunction(CEF_StringClass& name, CefRef<cef_v8handler_t> handler);
};
