// CEF_V8ExceptionClass: wraps a script exception (cef_v8exception_t) that an evaluation threw.
// Texts are read as ANSI in the default code page.
#pragma once

#include <cstdint>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_v8.h"

class CEF_V8ExceptionClass : public CEF_WrappedTableClass<cef_v8exception_t> {
 public:
  std::uint8_t Init(void* address) override;

  // False (the text unchanged) when CEF gives none.
  std::uint8_t get_message(Corvex& text);
  std::uint8_t get_source_line(Corvex& text);
  std::uint8_t get_script_resource_name(Corvex& text);
  int get_line_number();
  int get_start_position();
  int get_end_position();
  int get_start_column();
  int get_end_column();

 protected:
  void LogSizeMismatch(std::size_t size) override;
};
