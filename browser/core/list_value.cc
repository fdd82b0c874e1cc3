/*
 * Binds the shared table wrapper to CEF's list and adds the calls that need more than forwarding.
 * Text crosses in a CEF_StringClass in both directions, and the list's size is narrowed to int. A
 * list has to be attached by Init or made by CreateListValue first; until then get_string traps
 * and answers 0.
 */
#include "browser/core/list_value.h"

#include "browser/core/clipped.h"
#include "browser/core/value.h"

std::uint8_t CEF_ListValueClass::Init(void* address) {
  return InitTable(address, {-92, "ListValue"});
}

void CEF_ListValueClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

std::uint8_t CEF_ListValueClass::CreateListValue() {
  return CreateTable(cef_list_value_create, -92, -81, Label<"CreateListValue">());
}

int CEF_ListValueClass::get_size() {
  return static_cast<int>(Call(Label<"get_size">(), &cef_list_value_t::get_size));
}

std::uint8_t CEF_ListValueClass::get_string(std::uint32_t index, Corvex& value) {
  if (Inited == 0) {
    ErrorTrap(-1, Label<"get_string">());
    return 0;
  }
  std::unique_ptr<CEF_StringClass> got =
      Operation(Label<"get_string">(), &cef_list_value_t::get_string, size_t{index});
  // The test is on the text pointer, not on the length, so value keeps its old content when CEF
  // hands back no text.
  if (got->GetReference()->str == nullptr) {
    if (Logging()) Log("get string failed: index: " + std::to_string(index));
    return 0;
  }
  return got->GetValue(value, Corvex::kAnsi, -1);
}

int CEF_ListValueClass::set_string(std::uint32_t index, const Corvex& value) {
  CEF_StringClass v;
  v.SetValue(value);
  // v is a local, so the pointer given to CEF is good only during this call.
  return Call(Label<"set_string">(), &cef_list_value_t::set_string, size_t{index},
              static_cast<const cef_string_t*>(v.GetReference()));
}

int CEF_ListValueClass::set_string(std::uint32_t index, std::string_view value) {
  return set_string(index, Corvex(Clipped(value)));
}

std::string CEF_ListValueClass::TypeToString(std::uint32_t index) {
  return CEF_ValueClass().TypeToString(get_type(index));
}
