#include "browser/core/v8_exception.h"

#include "browser/core/cef_string.h"

std::uint8_t CEF_V8ExceptionClass::Init(void* address) {
  return InitTable(address, {-117, "CEF_V8ExceptionClass.Init", "V8Exception"});
}

void CEF_V8ExceptionClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

std::uint8_t CEF_V8ExceptionClass::get_message(Corvex& text) {
  return TakeUserFreeString(
      Call("CEF_V8ExceptionClass.get_message", &cef_v8exception_t::get_message), text,
      Corvex::kAnsi, -1);
}

std::uint8_t CEF_V8ExceptionClass::get_source_line(Corvex& text) {
  return TakeUserFreeString(
      Call("CEF_V8ExceptionClass.get_source_line", &cef_v8exception_t::get_source_line), text,
      Corvex::kAnsi, -1);
}

std::uint8_t CEF_V8ExceptionClass::get_script_resource_name(Corvex& text) {
  return TakeUserFreeString(Call("CEF_V8ExceptionClass.get_script_resource_name",
                                 &cef_v8exception_t::get_script_resource_name),
                            text, Corvex::kAnsi, -1);
}

int CEF_V8ExceptionClass::get_line_number() {
  return Call("CEF_V8ExceptionClass.get_line_number", &cef_v8exception_t::get_line_number);
}

int CEF_V8ExceptionClass::get_start_position() {
  return Call("CEF_V8ExceptionClass.get_start_position", &cef_v8exception_t::get_start_position);
}

int CEF_V8ExceptionClass::get_end_position() {
  return Call("CEF_V8ExceptionClass.get_end_position", &cef_v8exception_t::get_end_position);
}

int CEF_V8ExceptionClass::get_start_column() {
  return Call("CEF_V8ExceptionClass.get_start_column", &cef_v8exception_t::get_start_column);
}

int CEF_V8ExceptionClass::get_end_column() {
  return Call("CEF_V8ExceptionClass.get_end_column", &cef_v8exception_t::get_end_column);
}
