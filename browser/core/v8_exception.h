// CEF_V8ExceptionClass: wraps a script exception (cef_v8exception_t) that an evaluation threw.
// Texts are read as ANSI in the default code page.
#pragma once

#include <cstdint>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_v8.h"

class CEF_V8ExceptionClass
    : public CEF_WrappedTableClass<cef_v8exception_t, "CEF_V8ExceptionClass"> {
 public:
  std::uint8_t Init(void* address) override;

  // False (the text unchanged) when CEF gives none.
  std::uint8_t get_message(Corvex& text);
  std::uint8_t get_source_line(Corvex& text);
  std::uint8_t get_script_resource_name(Corvex& text);
  CEF_WRAPPED_CALL(get_line_number, get_line_number)
  CEF_WRAPPED_CALL(get_start_position, get_start_position)
  CEF_WRAPPED_CALL(get_end_position, get_end_position)
  CEF_WRAPPED_CALL(get_start_column, get_start_column)
  CEF_WRAPPED_CALL(get_end_column, get_end_column)

 protected:
  void LogSizeMismatch(std::size_t size) override;
};
