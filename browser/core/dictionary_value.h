// CEF_DictionaryValueClass: wraps one CEF dictionary keyed by text. Keys pass as ANSI text in
// the default code page. Children answered by get_dictionary/get_list carry one reference for
// the caller; set_dictionary/set_list/set_value hand CEF one reference (a wrapper's
// GetReference) and the caller's wrapper keeps its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/core/cef_string.h"
#include "browser/core/value.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_api_values.h"
#include "platform/runtime/record.h"

class CEF_V8ValueClass;
struct V8Ancestors;

class CEF_DictionaryValueClass : public CEF_WrappedTableClass<cef_dictionary_value_t> {
 public:
  std::uint8_t Init(void* address) override;
  // A new empty dictionary; on a wrapper that held one, the new one replaces it.
  virtual std::uint8_t CreateDictionaryValue();

  int is_valid();
  int is_read_only();
  int get_size();
  // Empties `keys`, then CEF appends every key.
  int get_keys(CEF_StringListClass& keys);
  int get_type(std::string_view key);
  int get_bool(std::string_view key);
  int get_int(std::string_view key);
  double get_double(std::string_view key);
  std::uint8_t get_string(std::string_view key, Corvex& value, int desiredEncoding,
                          int desiredCodePage);
  cef_dictionary_value_t* get_dictionary(std::string_view key);
  cef_list_value_t* get_list(std::string_view key);
  int set_null(std::string_view key);
  int set_bool(std::string_view key, std::uint8_t value);
  int set_int(std::string_view key, std::int32_t value);
  int set_double(std::string_view key, double value);
  // Converted by the object's own encoding and code page, taken whole.
  int set_string(std::string_view key, const Corvex& value);
  // ANSI in the default code page, trailing spaces removed.
  int set_string(std::string_view key, std::string_view value);
  int set_value(std::string_view key, CEF_ValueClass& value);
  int set_dictionary(std::string_view key, cef_dictionary_value_t* value);
  int set_list(std::string_view key, cef_list_value_t* value);
  std::string TypeToString(std::string_view key);
  // One entry per plain field of the record, in declared order: text fields as strings, numbers as
  // doubles. The key is the field's name, cut before "|" and after ":".
  virtual void FromGroup(const runtime::Group& record);
  // A flat V8 object from the dictionary (nested dictionaries refused, lists skipped), created
  // in `object` when it holds nothing. Page process only.
  std::uint8_t ToV8Object(CEF_V8ValueClass& object);
  // The V8 object's properties, nested objects and arrays included, up to 32 levels deep; an
  // object met again inside itself is not followed. False when the conversion stopped.
  std::uint8_t FromV8Object(CEF_V8ValueClass& object, const V8Ancestors* ancestors = nullptr);

 protected:
  void LogSizeMismatch(std::size_t size) override;

 private:
  template <typename R, typename... Params, typename... Args>
  R KeyCall(std::string_view method, std::string_view key,
            R(CEF_CALLBACK* cef_dictionary_value_t::*member)(cef_dictionary_value_t*,
                                                              const cef_string_t*, Params...),
            Args&&... args) {
    CEF_StringClass k;
    k.SetValue(key, Corvex::kAnsi, -1);
    return Call(method, member, k.GetReference(), std::forward<Args>(args)...);
  }
};
