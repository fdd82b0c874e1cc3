/*
 * Reads and writes a CEF dictionary by text key, and can fill one from a record's fields. Most
 * keyed access goes through KeyCall with the table member to use, while values cross over as
 * CEF_StringClass or CEF_ValueClass objects. The dictionary must be bound by Init or
 * CreateDictionaryValue first.
 */
#include "browser/core/dictionary_value.h"

#include <charconv>

#include "browser/core/clipped.h"

std::uint8_t CEF_DictionaryValueClass::Init(void* address) {
  return InitTable(address, {-91, "DictionaryValue"});
}

void CEF_DictionaryValueClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

std::uint8_t CEF_DictionaryValueClass::CreateDictionaryValue() {
  return CreateTable(cef_dictionary_value_create, -91, -81,
                     Label<"CreateDictionaryValue">());
}

int CEF_DictionaryValueClass::get_size() {
  return static_cast<int>(Call(Label<"get_size">(), &cef_dictionary_value_t::get_size));
}

// The list is emptied first, so a reused one holds no keys from an earlier call.
int CEF_DictionaryValueClass::get_keys(CEF_StringListClass& keys) {
  return Wrapped(Label<"get_keys">(), 0, [&] {
    keys.ClearList();
    return TableCopy.get_keys(Object(), keys.GetReference());
  });
}

std::uint8_t CEF_DictionaryValueClass::get_string(std::string_view key, Corvex& value,
                                                  int desiredEncoding, int desiredCodePage) {
  return KeyCall(Label<"get_string">(), key, &cef_dictionary_value_t::get_string)
      ->GetValue(value, desiredEncoding, desiredCodePage);
}

int CEF_DictionaryValueClass::set_int(std::string_view key, std::int32_t value) {
  int answer = KeyCall(Label<"set_int">(), key, &cef_dictionary_value_t::set_int, value);
  if (Logging()) Log("setting int: " + std::to_string(answer));
  return answer;
}

int CEF_DictionaryValueClass::set_string(std::string_view key, const Corvex& value) {
  if (Logging()) {
    Log("before set string: " + std::string(key) + " " +
        std::to_string(reinterpret_cast<std::uintptr_t>(ObjectAddress)));
  }
  CEF_StringClass v;
  v.SetValue(value);
  int answer = KeyCall(Label<"set_string">(), key, &cef_dictionary_value_t::set_string,
                       static_cast<const cef_string_t*>(v.GetReference()));
  if (Logging()) Log("after set string: " + std::to_string(answer));
  return answer;
}

int CEF_DictionaryValueClass::set_string(std::string_view key, std::string_view value) {
  return set_string(key, Corvex(Clipped(value)));
}

// CEF takes over one reference to an object passed as an argument, so it gets a new one and
// `value` keeps its own.
int CEF_DictionaryValueClass::set_value(std::string_view key, CEF_ValueClass& value) {
  return KeyCall(Label<"set_value">(), key, &cef_dictionary_value_t::set_value,
                 value.NewReference());
}

// The temporary value object is bound to nothing; it only turns the type number into its name.
std::string CEF_DictionaryValueClass::TypeToString(std::string_view key) {
  return CEF_ValueClass().TypeToString(get_type(key));
}

namespace {

// "prefix:Name|picture" names the entry "Name".
std::string_view FieldKey(std::string_view name) {
  // The picture is cut off before the colon is sought, so a colon inside the picture does not
  // count. "a:Width |x" becomes "a:Width" and then "Width"; with two colons, "a:b:c" gives "b:c".
  std::string_view key = Clipped(name.substr(0, name.find('|')));
  size_t colon = key.find(':');
  return colon == std::string_view::npos ? key : key.substr(colon + 1);
}

}  // namespace

// Fields are numbered from 1 and the first missing number ends the loop. Groups are flattened: no
// nested dictionary is made, so members with the same name in different groups share one key and
// the later one wins.
void CEF_DictionaryValueClass::FromGroup(const runtime::Group& record) {
  for (int n = 1; record.HasField(n); ++n) {
    if (record.IsGroup(n)) continue;  // its members follow as fields of their own
    std::string_view key = FieldKey(record.Name(n));
    if (record.IsNumeric(n)) {
      double number = 0;
      std::string text = record.Text(n);
      // Every numeric field is stored as a double, whole numbers included: "12" becomes 12.0. Text
      // that from_chars cannot parse leaves the initial 0.
      std::from_chars(text.data(), text.data() + text.size(), number);
      set_double(key, number);
    } else {
      set_string(key, record.Text(n));
    }
  }
}
