// CEF_CommandLineClass: wraps CEF's command line, read as text and extended with switches.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_api_process.h"

class CEF_CommandLineClass : public CEF_WrappedTableClass<cef_command_line_t, "CEF_CommandLineClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // Adopts the process's own command line; −114 when one is held already.
  virtual std::uint8_t GetGlobalCommandLine();

  // Appends a switch without a value (trailing spaces of the text form removed).
  std::uint8_t SetCommand(std::string_view name);
  std::uint8_t SetCommand(const Corvex& name);
  // The whole line as ANSI text in the default code page; −115 when CEF answers none.
  std::uint8_t get_command_line_string(Corvex& line);
};
