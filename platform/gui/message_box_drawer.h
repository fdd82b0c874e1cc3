// Draws the runtime's message boxes as GTK dialogs on the GUI thread. The calling thread waits
// for the answer and runs messages sent to it meanwhile.
#pragma once

namespace gui {

// Installs the drawer for every thread (the GUI thread must be running to show a box).
void InstallMessageBoxDrawer();

}  // namespace gui
