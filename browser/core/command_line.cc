/*
 * Binds to a command line, either one passed to Init or the process's global one, then reads it or
 * adds switches to it. Both operations run inside Wrapped and test the table's entry for null
 * before calling it.
 */
#include "browser/core/command_line.h"

#include "browser/core/cef_string.h"
#include "browser/core/clipped.h"

std::uint8_t CEF_CommandLineClass::Init(void* address) {
  return InitTable(address, {-114, "CommandLine"});
}

std::uint8_t CEF_CommandLineClass::GetGlobalCommandLine() {
  // A second command line is refused, not swapped in, so the object keeps the one it already
  // holds.
  if (Inited != 0) {
    ErrorTrap(-114, "CEF_CommandLineClass.GetGlobalCommandLine");
    return 0;
  }
  cef_command_line_t* global = cef_command_line_get_global();
  return Adopt(global) ? 1 : 0;
}

std::uint8_t CEF_CommandLineClass::SetCommand(std::string_view name) {
  return SetCommand(Corvex(Clipped(name)));
}

std::uint8_t CEF_CommandLineClass::SetCommand(const Corvex& name) {
  return Wrapped("CEF_CommandLineClass.append_switch", std::uint8_t{0}, [&]() -> std::uint8_t {
    CEF_StringClass text;
    text.SetValue(name);
    if (TableCopy.append_switch == nullptr) return 0;
    TableCopy.append_switch(Object(), text.GetReference());
    Log("command line switch set");
    return 1;
  });
}

std::uint8_t CEF_CommandLineClass::get_command_line_string(Corvex& line) {
  return Wrapped("CEF_CommandLineClass.get_command_line_string", std::uint8_t{0},
                 [&]() -> std::uint8_t {
                   cef_string_userfree_t got =
                       TableCopy.get_command_line_string != nullptr
                           ? TableCopy.get_command_line_string(Object())
                           : nullptr;
                   if (got == nullptr) {
                     ErrorTrap(-115, "CEF_CommandLineClass.get_command_line_string");
                     return 0;
                   }
                   // Also frees CEF's string. An empty line answers 0 as well, but without the
                   // −115 report, which is kept for a null answer.
                   return TakeUserFreeString(got, line, Corvex::kAnsi, -1);
                 });
}
