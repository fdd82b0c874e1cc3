// Draws the runtime's message boxes as GTK dialogs. The calling thread waits in a modal loop of
// its own, running its messages, while the GUI thread shows the box and goes on with everything
// else; the answer comes back from the dialog's response.
#pragma once

namespace gui {

// Installs the drawer for every thread (the GUI thread must be running to show a box).
void InstallMessageBoxDrawer();

}  // namespace gui
