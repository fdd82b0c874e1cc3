// CEF_ListValueClass: wraps one CEF list, indexed from 0. Children answered by get_dictionary
// and get_list carry one reference for the caller; set_dictionary hands CEF one reference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/core/cef_string.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_api_values.h"

class CEF_V8ValueClass;
struct V8Ancestors;

class CEF_ListValueClass : public CEF_WrappedTableClass<cef_list_value_t> {
 public:
  std::uint8_t Init(void* address) override;
  virtual std::uint8_t CreateListValue();

  int get_size();
  int set_size(std::uint32_t size);
  int get_type(std::uint32_t index);
  int get_bool(std::uint32_t index);
  int get_int(std::uint32_t index);
  double get_double(std::uint32_t index);
  // Always ANSI text in the default code page; false (value unchanged) when CEF has none.
  std::uint8_t get_string(std::uint32_t index, Corvex& value);
  cef_dictionary_value_t* get_dictionary(std::uint32_t index);
  cef_list_value_t* get_list(std::uint32_t index);
  int set_null(std::uint32_t index);
  int set_bool(std::uint32_t index, std::uint8_t value);
  int set_int(std::uint32_t index, std::int32_t value);
  int set_double(std::uint32_t index, double value);
  int set_string(std::uint32_t index, const Corvex& value);
  int set_string(std::uint32_t index, std::string_view value);
  int set_dictionary(std::uint32_t index, cef_dictionary_value_t* value);
  int set_list(std::uint32_t index, cef_list_value_t* value);
  std::string TypeToString(std::uint32_t index);
  // A V8 array from the list, nested dictionaries and lists converted too, created in `array`
  // when it holds nothing. Page process only.
  std::uint8_t ToV8Array(CEF_V8ValueClass& array);
  // The V8 array's elements, as FromV8Object converts properties. False when it stopped.
  std::uint8_t FromV8Array(CEF_V8ValueClass& array, const V8Ancestors* ancestors = nullptr);

 protected:
  void LogSizeMismatch(std::size_t size) override;
};
