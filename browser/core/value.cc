/*
 * Adopts or creates a generic CEF value, reads its string and names value types. TypeToString
 * works on the number alone, so it can be used on a wrapper that holds nothing.
 */
#include "browser/core/value.h"

#include <iterator>

#include "browser/core/cef_string.h"

std::uint8_t CEF_ValueClass::Init(void* address) {
  return InitTable(address, {-93, "Value"});
}

void CEF_ValueClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) {
    Log("!! probably wrong, size does not match: " + std::to_string(size) +
        " expcected: " + std::to_string(sizeof(cef_value_t)));
  }
}

std::uint8_t CEF_ValueClass::CreateValue() {
  if (Inited == 0) Log("!!Create value");
  return CreateTable(cef_value_create, -93, -80, Label<"CreateValue">());
}

std::uint8_t CEF_ValueClass::get_string(Corvex& value) {
  return Operation(Label<"get_string">(), &cef_value_t::get_string)
      ->GetValue(value, Corvex::kAnsi, -1);
}

std::string CEF_ValueClass::TypeToString(int type) const {
  static constexpr const char* kNames[] = {"INVALID", "NULL",   "BOOL",       "INT", "DOUBLE",
                                           "STRING",  "BINARY", "DICTIONARY", "LIST"};
  // The names are indexed by CEF's type number, so their order must not change: 7 gives
  // "DICTIONARY", while -1 and 9 lie outside the table and give "INVALID".
  if (type < 0 || type >= static_cast<int>(std::size(kNames))) return kNames[0];
  return kNames[type];
}
