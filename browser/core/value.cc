#include "browser/core/value.h"

#include <iterator>

#include "browser/core/cef_string.h"

std::uint8_t CEF_ValueClass::Init(void* address) {
  return InitTable(address, {-93, "CEF_ValueClass.Init", "Value"});
}

void CEF_ValueClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) {
    Log("!! probably wrong, size does not match: " + std::to_string(size) +
        " expcected: " + std::to_string(sizeof(cef_value_t)));
  }
}

std::uint8_t CEF_ValueClass::CreateValue() {
  if (Inited == 0) Log("!!Create value");
  return CreateTable(cef_value_create, -93, -80, "CEF_ValueClass.CreateValue");
}

int CEF_ValueClass::is_valid() { return Call("CEF_ValueClass.is_valid", &cef_value_t::is_valid); }

int CEF_ValueClass::get_type() { return Call("CEF_ValueClass.get_type", &cef_value_t::get_type); }

int CEF_ValueClass::get_bool() { return Call("CEF_ValueClass.get_bool", &cef_value_t::get_bool); }

int CEF_ValueClass::get_int() { return Call("CEF_ValueClass.get_int", &cef_value_t::get_int); }

double CEF_ValueClass::get_double() {
  return Call("CEF_ValueClass.get_double", &cef_value_t::get_double);
}

std::uint8_t CEF_ValueClass::get_string(Corvex& value) {
  cef_string_userfree_t got = Call("CEF_ValueClass.get_string", &cef_value_t::get_string);
  return TakeUserFreeString(got, value, Corvex::kAnsi, -1);
}

std::string CEF_ValueClass::TypeToString(int type) const {
  static constexpr const char* kNames[] = {"INVALID", "NULL",   "BOOL",       "INT", "DOUBLE",
                                           "STRING",  "BINARY", "DICTIONARY", "LIST"};
  if (type < 0 || type >= static_cast<int>(std::size(kNames))) return kNames[0];
  return kNames[type];
}
