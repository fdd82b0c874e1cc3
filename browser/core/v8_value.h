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
#include "platform/cef/ref_counted.h"

class CEF_DictionaryValueClass;
class CEF_ListValueClass;

class CEF_V8ValueClass : public CEF_WrappedTableClass<cef_v8value_t> {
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
  // The handler carries one reference, which the function takes over.
  virtual std::uint8_t CreateFunction(std::string_view name, cef_v8handler_t* handler);
  virtual std::uint8_t CreateFunction(const Corvex& name, cef_v8handler_t* handler);
  virtual std::uint8_t CreateArray(std::int32_t length);
  // An array from the list (CEF_ListValueClass::ToV8Array).
  virtual std::uint8_t CreateArray(CEF_ListValueClass& list);

  virtual int is_valid();
  virtual int is_undefined();
  virtual int is_null();
  virtual int is_bool();
  virtual int is_int();
  virtual int is_uint();
  virtual int is_double();
  virtual int is_date();
  virtual int is_string();
  virtual int is_object();
  virtual int is_array();
  virtual int is_array_buffer();
  virtual int is_function();
  virtual int is_promise();
  virtual int is_same(CEF_V8ValueClass& other);
  virtual int get_bool_value();
  virtual std::int32_t get_int_value();
  virtual std::uint32_t get_uint_value();
  virtual double get_double_value();
  // Dates are not read back: false, the time unchanged, no call and no report.
  virtual std::uint8_t get_date_value(CEF_TimeClass& date);
  // ANSI in the default code page. True whenever a value is held; with no text from CEF (an
  // empty string) the object keeps what it had.
  virtual std::uint8_t get_string_value(Corvex& value);
  virtual int is_user_created();

  int get_array_length();
  // Appends the keys to the caller's list, which is not emptied first.
  int get_keys(CEF_StringListClass& keys);
  // Keys are ANSI text in the default code page.
  cef_v8value_t* get_value_bykey(std::string_view key);
  cef_v8value_t* get_value_byindex(std::int32_t index);
  // `attribute` is CEF's property-attribute sum (1 read-only).
  int set_value_bykey(std::string_view key, CEF_V8ValueClass& value, int attribute);
  int set_value_byindex(std::int32_t index, CEF_V8ValueClass& value);

 protected:
  void LogSizeMismatch(std::size_t size) override;

 private:
  template <typename Create>
  std::uint8_t Created(std::string_view method, std::string_view trace, Create create);
  std::uint8_t CreateFunction(CEF_StringClass& name, cef_v8handler_t* handler);
  // Calls the member with a new reference to `value`, which CEF takes over; the reference goes
  // back when no call is made (either wrapper holds nothing, or the table lacks the member).
  template <typename Function, typename Use>
  int HandOver(std::string_view method, Function cef_v8value_t::*member, CEF_V8ValueClass& value,
               Use use);
};
