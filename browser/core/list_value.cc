#include "browser/core/list_value.h"

#include "browser/core/clipped.h"
#include "browser/core/value.h"

std::uint8_t CEF_ListValueClass::Init(void* address) {
  return InitTable(address, {-92, "CEF_ListValueClass.Init", "ListValue"});
}

void CEF_ListValueClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

std::uint8_t CEF_ListValueClass::CreateListValue() {
  return CreateTable(cef_list_value_create, -92, -81, "CEF_ListValueClass.CreateListValue");
}

int CEF_ListValueClass::get_size() {
  return static_cast<int>(Call("CEF_ListValueClass.get_size", &cef_list_value_t::get_size));
}

int CEF_ListValueClass::set_size(std::uint32_t size) {
  return Call("CEF_ListValueClass.set_size", &cef_list_value_t::set_size, size_t{size});
}

int CEF_ListValueClass::get_type(std::uint32_t index) {
  return Call("CEF_ListValueClass.get_type", &cef_list_value_t::get_type, size_t{index});
}

int CEF_ListValueClass::get_bool(std::uint32_t index) {
  return Call("CEF_ListValueClass.get_bool", &cef_list_value_t::get_bool, size_t{index});
}

int CEF_ListValueClass::get_int(std::uint32_t index) {
  return Call("CEF_ListValueClass.get_int", &cef_list_value_t::get_int, size_t{index});
}

double CEF_ListValueClass::get_double(std::uint32_t index) {
  return Call("CEF_ListValueClass.get_double", &cef_list_value_t::get_double, size_t{index});
}

std::uint8_t CEF_ListValueClass::get_string(std::uint32_t index, Corvex& value) {
  if (Inited == 0) {
    ErrorTrap(-1, "CEF_ListValueClass.get_string");
    return 0;
  }
  cef_string_userfree_t got =
      Call("CEF_ListValueClass.get_string", &cef_list_value_t::get_string, size_t{index});
  if (got == nullptr) {
    if (Logging()) Log("get string failed: index: " + std::to_string(index));
    return 0;
  }
  return TakeUserFreeString(got, value, Corvex::kAnsi, -1);
}

cef_dictionary_value_t* CEF_ListValueClass::get_dictionary(std::uint32_t index) {
  return Call("CEF_ListValueClass.get_dictionary", &cef_list_value_t::get_dictionary,
              size_t{index});
}

cef_list_value_t* CEF_ListValueClass::get_list(std::uint32_t index) {
  return Call("CEF_ListValueClass.get_list", &cef_list_value_t::get_list, size_t{index});
}

int CEF_ListValueClass::set_null(std::uint32_t index) {
  return Call("CEF_ListValueClass.set_null", &cef_list_value_t::set_null, size_t{index});
}

int CEF_ListValueClass::set_bool(std::uint32_t index, std::uint8_t value) {
  return Call("CEF_ListValueClass.set_bool", &cef_list_value_t::set_bool, size_t{index},
              static_cast<int>(value));
}

int CEF_ListValueClass::set_int(std::uint32_t index, std::int32_t value) {
  return Call("CEF_ListValueClass.set_int", &cef_list_value_t::set_int, size_t{index}, value);
}

int CEF_ListValueClass::set_double(std::uint32_t index, double value) {
  return Call("CEF_ListValueClass.set_double", &cef_list_value_t::set_double, size_t{index}, value);
}

int CEF_ListValueClass::set_string(std::uint32_t index, const Corvex& value) {
  CEF_StringClass v;
  v.SetValue(value);
  return Call("CEF_ListValueClass.set_string", &cef_list_value_t::set_string, size_t{index},
              static_cast<const cef_string_t*>(v.GetReference()));
}

int CEF_ListValueClass::set_string(std::uint32_t index, std::string_view value) {
  return set_string(index, Corvex(Clipped(value)));
}

int CEF_ListValueClass::set_dictionary(std::uint32_t index, cef_dictionary_value_t* value) {
  return Call("CEF_ListValueClass.set_dictionary", &cef_list_value_t::set_dictionary,
              size_t{index}, value);
}

int CEF_ListValueClass::set_list(std::uint32_t index, cef_list_value_t* value) {
  return Call("CEF_ListValueClass.set_list", &cef_list_value_t::set_list, size_t{index}, value);
}

std::string CEF_ListValueClass::TypeToString(std::uint32_t index) {
  return CEF_ValueClass().TypeToString(get_type(index));
}
