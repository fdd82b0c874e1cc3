// Draws the runtime's file dialogs as GTK file choosers, presented like message boxes: the calling
// thread waits in its own modal loop while the GUI thread goes on.
#pragma once

namespace gui {

// Installs the drawer for every thread (the GUI thread must be running to show a dialog).
void InstallFileDialogDrawer();

}  // namespace gui
