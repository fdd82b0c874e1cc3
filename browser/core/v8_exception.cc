/*
 * Reads the texts of a thrown script exception once Init has adopted it. Each text getter has CEF
 * answer a string in a temporary holder, copies it into the caller's object as ANSI, and lets the
 * holder free CEF's string when the statement ends.
 */
#include "browser/core/v8_exception.h"

#include "browser/core/cef_string.h"

std::uint8_t CEF_V8ExceptionClass::Init(void* address) {
  return InitTable(address, {-117, "V8Exception"});
}

void CEF_V8ExceptionClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

std::uint8_t CEF_V8ExceptionClass::get_message(Corvex& text) {
  return Operation(Label<"get_message">(), &cef_v8exception_t::get_message)
      ->GetValue(text, Corvex::kAnsi, -1);
}

std::uint8_t CEF_V8ExceptionClass::get_source_line(Corvex& text) {
  return Operation(Label<"get_source_line">(), &cef_v8exception_t::get_source_line)
      ->GetValue(text, Corvex::kAnsi, -1);
}

std::uint8_t CEF_V8ExceptionClass::get_script_resource_name(Corvex& text) {
  return Operation(Label<"get_script_resource_name">(),
                   &cef_v8exception_t::get_script_resource_name)
      ->GetValue(text, Corvex::kAnsi, -1);
}
