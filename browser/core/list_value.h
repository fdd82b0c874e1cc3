// CEF_ListValueClass: wraps one CEF list, indexed from 0. Children answered by get_dictionary
// and get_list come as CefRefs owning one reference; set_dictionary hands CEF one reference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/core/cef_string.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_values.h"

class CEF_V8ValueClass;
struct V8Ancestors;

class CEF_ListValueClass : public CEF_WrappedTableClass<cef_list_value_t, "CEF_ListValueClass"> {
 public:
  std::uint8_t Init(void* address) override;
  virtual std::uint8_t CreateListValue();

  int get_size();
  CEF_WRAPPED_CALL(set_size, set_size)
  CEF_WRAPPED_CALL(get_type, get_type)
  CEF_WRAPPED_CALL(get_bool, get_bool)
  CEF_WRAPPED_CALL(get_int, get_int)
  CEF_WRAPPED_CALL(get_double, get_double)
  // Always ANSI text in the default code page; false (value unchanged) when CEF has none.
  std::uint8_t get_string(std::uint32_t index, Corvex& value);
  // The stored child itself, with a reference for the caller.
  CEF_WRAPPED_CALL(get_dictionary, get_dictionary)
  CEF_WRAPPED_CALL(get_list, get_list)
  CEF_WRAPPED_CALL(set_null, set_null)
  CEF_WRAPPED_CALL(set_bool, set_bool)
  CEF_WRAPPED_CALL(set_int, set_int)
  CEF_WRAPPED_CALL(set_double, set_double)
  int set_string(std::uint32_t index, const Corvex& value);
  int set_string(std::uint32_t index, std::string_view value);
  // set_dictionary (index, CefRef<cef_dictionary_value_t>), set_list (index,
  // CefRef<cef_list_value_t>).
  CEF_WRAPPED_CALL(set_dictionary, set_dictionary)
  CEF_WRAPPED_CALL(set_list, set_list)
  std::string TypeToString(std::uint32_t index);
  // A V8 array from the list, nested dictionaries and lists converted too, created in `array`
  // when it holds nothing. Page process only.
  std::uint8_t ToV8Array(CEF_V8ValueClass& array);
  // The V8 array's elements, as FromV8Object converts properties. False when it stopped.
  std::uint8_t FromV8Array(CEF_V8ValueClass& array, const V8Ancestors* ancestors = nullptr);

 protected:
  void LogSizeMismatch(std::size_t size) override;
};
