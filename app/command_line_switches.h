// CommandLineSwitches: a plain browser window on a test page with mixed content, showing what
// the program's command-line switch ("disable-gpu", added for the whole process) leaves working.
// Its close is traced whatever the debug switch. Started on a thread of its own by the frame.
#pragma once

namespace orvalt {

// The window procedure; its INI section is "CommandLineSwitches".
void CommandLineSwitches();

}  // namespace orvalt
