#include "browser/core/dictionary_value.h"

#include <charconv>

#include "text/corvex.h"

std::uint8_t CEF_DictionaryValueClass::Init(void* address) {
  return InitTable(address, {-91, "CEF_DictionaryValueClass.Init", "DictionaryValue"});
}

void CEF_DictionaryValueClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

std::uint8_t CEF_DictionaryValueClass::CreateDictionaryValue() {
  return CreateTable(cef_dictionary_value_create, -91, -81,
                     "CEF_DictionaryValueClass.CreateDictionaryValue");
}

int CEF_DictionaryValueClass::is_valid() {
  return Call("CEF_DictionaryValueClass.is_valid", &cef_dictionary_value_t::is_valid);
}

int CEF_DictionaryValueClass::is_read_only() {
  return Call("CEF_DictionaryValueClass.is_read_only", &cef_dictionary_value_t::is_read_only);
}

int CEF_DictionaryValueClass::get_size() {
  return static_cast<int>(
      Call("CEF_DictionaryValueClass.get_size", &cef_dictionary_value_t::get_size));
}

int CEF_DictionaryValueClass::get_keys(CEF_StringListClass& keys) {
  return Wrapped("CEF_DictionaryValueClass.get_keys", 0, [&] {
    keys.ClearList();
    return TableCopy.get_keys(Object(), keys.GetReference());
  });
}

int CEF_DictionaryValueClass::get_type(std::string_view key) {
  return KeyCall("CEF_DictionaryValueClass.get_type", key, &cef_dictionary_value_t::get_type);
}

int CEF_DictionaryValueClass::get_bool(std::string_view key) {
  return KeyCall("CEF_DictionaryValueClass.get_bool", key, &cef_dictionary_value_t::get_bool);
}

int CEF_DictionaryValueClass::get_int(std::string_view key) {
  return KeyCall("CEF_DictionaryValueClass.get_int", key, &cef_dictionary_value_t::get_int);
}

double CEF_DictionaryValueClass::get_double(std::string_view key) {
  return KeyCall("CEF_DictionaryValueClass.get_double", key, &cef_dictionary_value_t::get_double);
}

std::uint8_t CEF_DictionaryValueClass::get_string(std::string_view key, Corvex& value,
                                                  int desiredEncoding, int desiredCodePage) {
  cef_string_userfree_t got =
      KeyCall("CEF_DictionaryValueClass.get_string", key, &cef_dictionary_value_t::get_string);
  return TakeUserFreeString(got, value, desiredEncoding, desiredCodePage);
}

cef_dictionary_value_t* CEF_DictionaryValueClass::get_dictionary(std::string_view key) {
  return KeyCall("CEF_DictionaryValueClass.get_dictionary", key,
                 &cef_dictionary_value_t::get_dictionary);
}

cef_list_value_t* CEF_DictionaryValueClass::get_list(std::string_view key) {
  return KeyCall("CEF_DictionaryValueClass.get_list", key, &cef_dictionary_value_t::get_list);
}

int CEF_DictionaryValueClass::set_null(std::string_view key) {
  return KeyCall("CEF_DictionaryValueClass.set_null", key, &cef_dictionary_value_t::set_null);
}

int CEF_DictionaryValueClass::set_bool(std::string_view key, std::uint8_t value) {
  return KeyCall("CEF_DictionaryValueClass.set_bool", key, &cef_dictionary_value_t::set_bool,
                 static_cast<int>(value));
}

int CEF_DictionaryValueClass::set_int(std::string_view key, std::int32_t value) {
  int answer =
      KeyCall("CEF_DictionaryValueClass.set_int", key, &cef_dictionary_value_t::set_int, value);
  if (Logging()) Log("setting int: " + std::to_string(answer));
  return answer;
}

int CEF_DictionaryValueClass::set_double(std::string_view key, double value) {
  return KeyCall("CEF_DictionaryValueClass.set_double", key, &cef_dictionary_value_t::set_double,
                 value);
}

int CEF_DictionaryValueClass::set_string(std::string_view key, const Corvex& value) {
  if (Logging()) {
    Log("before set string: " + std::string(key) + " " +
        std::to_string(reinterpret_cast<std::uintptr_t>(ObjectAddress)));
  }
  CEF_StringClass v;
  v.SetValue(value);
  int answer = KeyCall("CEF_DictionaryValueClass.set_string", key,
                       &cef_dictionary_value_t::set_string,
                       static_cast<const cef_string_t*>(v.GetReference()));
  if (Logging()) Log("after set string: " + std::to_string(answer));
  return answer;
}

int CEF_DictionaryValueClass::set_string(std::string_view key, std::string_view value) {
  return set_string(key, Corvex(Corvex::Clipped(value)));
}

int CEF_DictionaryValueClass::set_value(std::string_view key, CEF_ValueClass& value) {
  return KeyCall("CEF_DictionaryValueClass.set_value", key, &cef_dictionary_value_t::set_value,
                 static_cast<cef_value_t*>(value.GetReference()));
}

int CEF_DictionaryValueClass::set_dictionary(std::string_view key, cef_dictionary_value_t* value) {
  return KeyCall("CEF_DictionaryValueClass.set_dictionary", key,
                 &cef_dictionary_value_t::set_dictionary, value);
}

int CEF_DictionaryValueClass::set_list(std::string_view key, cef_list_value_t* value) {
  return KeyCall("CEF_DictionaryValueClass.set_list", key, &cef_dictionary_value_t::set_list,
                 value);
}

std::string CEF_DictionaryValueClass::TypeToString(std::string_view key) {
  return CEF_ValueClass().TypeToString(get_type(key));
}

namespace {

// "prefix:Name|picture" names the entry "Name".
std::string_view FieldKey(std::string_view name) {
  std::string_view key = Corvex::Clipped(name.substr(0, name.find('|')));
  size_t colon = key.find(':');
  return colon == std::string_view::npos ? key : key.substr(colon + 1);
}

}  // namespace

void CEF_DictionaryValueClass::FromGroup(const runtime::Group& record) {
  for (int n = 1; record.HasField(n); ++n) {
    if (record.IsGroup(n)) continue;  // its members follow as fields of their own
    std::string_view key = FieldKey(record.Name(n));
    if (record.IsNumeric(n)) {
      double number = 0;
      std::string text = record.Text(n);
      std::from_chars(text.data(), text.data() + text.size(), number);
      set_double(key, number);
    } else {
      set_string(key, record.Text(n));
    }
  }
}
