// CEF_DictionaryValueClass: wraps one CEF dictionary keyed by text. Keys pass as ANSI text in
// the default code page. Children answered by get_dictionary/get_list come as CefRefs owning one
// reference; set_dictionary/set_list/set_value hand CEF one reference (a wrapper's NewReference)
// and the caller's wrapper keeps its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/core/cef_string.h"
#include "browser/core/value.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_values.h"
#include "platform/runtime/record.h"

class CEF_V8ValueClass;
struct V8Ancestors;

// A dictionary operation whose first argument is the key, passed to CEF as ANSI text in the
// default code page without trailing spaces; the rest as CEF_WRAPPED_CALL passes them.
#define CEF_DICTIONARY_KEYED_CALL(Method, member)                                           \
  template <typename... Args>                                                               \
  auto Method(std::string_view key, Args&&... args) {                                       \
    return KeyCall(Label<#Method>(), key, &TableType::member, std::forward<Args>(args)...); \
  }

class CEF_DictionaryValueClass
    : public CEF_WrappedTableClass<cef_dictionary_value_t, "CEF_DictionaryValueClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // A new empty dictionary; on a wrapper that held one, the new one replaces it.
  virtual std::uint8_t CreateDictionaryValue();

  CEF_WRAPPED_CALL(is_valid, is_valid)
  CEF_WRAPPED_CALL(is_read_only, is_read_only)
  int get_size();
  // Empties `keys`, then CEF appends every key.
  int get_keys(CEF_StringListClass& keys);
  CEF_DICTIONARY_KEYED_CALL(get_type, get_type)
  CEF_DICTIONARY_KEYED_CALL(get_bool, get_bool)
  CEF_DICTIONARY_KEYED_CALL(get_int, get_int)
  CEF_DICTIONARY_KEYED_CALL(get_double, get_double)
  std::uint8_t get_string(std::string_view key, Corvex& value, int desiredEncoding,
                          int desiredCodePage);
  // The stored child itself, with a reference for the caller.
  CEF_DICTIONARY_KEYED_CALL(get_dictionary, get_dictionary)
  CEF_DICTIONARY_KEYED_CALL(get_list, get_list)
  CEF_DICTIONARY_KEYED_CALL(set_null, set_null)
  CEF_DICTIONARY_KEYED_CALL(set_bool, set_bool)
  int set_int(std::string_view key, std::int32_t value);
  CEF_DICTIONARY_KEYED_CALL(set_double, set_double)
  // Converted by the object's own encoding and code page, taken whole.
  int set_string(std::string_view key, const Corvex& value);
  // ANSI in the default code page, trailing spaces removed.
  int set_string(std::string_view key, std::string_view value);
  // Hands CEF a new reference to the value, released by CEF also when this wrapper holds none.
  int set_value(std::string_view key, CEF_ValueClass& value);
  // set_dictionary (key, CefRef<cef_dictionary_value_t>), set_list (key, CefRef<cef_list_value_t>).
  CEF_DICTIONARY_KEYED_CALL(set_dictionary, set_dictionary)
  CEF_DICTIONARY_KEYED_CALL(set_list, set_list)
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
  auto KeyCall(std::string_view method, std::string_view key,
               R (CEF_CALLBACK* cef_dictionary_value_t::*member)(cef_dictionary_value_t*,
                                                                 const cef_string_t*, Params...),
               Args&&... args) {
    CEF_StringClass k;
    k.SetValue(key, Corvex::kAnsi, -1);
    return Operation(method, member, static_cast<const cef_string_t*>(k.GetReference()),
                     std::forward<Args>(args)...);
  }
};
