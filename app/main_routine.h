// The program's start-up and shut-down on the first thread.
#pragma once

#include "app/frame_buttons.h"

namespace orvalt {

// The main routine, with the process objects alive: error manager, INI file ".\Orvalt.INI" in the
// current folder, the first thread's product managers, CEF's settings and start-up (CEF itself is
// initialised by the first window that needs it), the main frame with `buttons`, and after it
// the INI file written, CEF shut down and the INI manager closed.
void MainRoutine(FrameButtons buttons);

// The whole program: the browser side of the CEF API installed, the outside sites read from
// `argv`, the GUI thread, the process objects made, the main routine, the first thread's own
// tear-down, the process objects gone in the reverse order. Answers the process's exit code:
// 0, or 1 when there is no display.
int RunProgram(int argc, char** argv, FrameButtons buttons);

}  // namespace orvalt
