#include "platform/gui/dialog_presenter.h"

#include "platform/gui/window_groups.h"
#include "platform/gui/window_realizer.h"

namespace gui {

void PresentDialog(GtkWindow* dialog, HWND owner, unsigned thread) {
  JoinThreadGroup(dialog, thread);
  GtkWidget* parent = owner != nullptr ? WindowWidget(owner) : nullptr;
  if (parent != nullptr && GTK_IS_WINDOW(parent)) {
    gtk_window_set_transient_for(dialog, GTK_WINDOW(parent));
    gtk_window_set_position(dialog, GTK_WIN_POS_CENTER_ON_PARENT);
  } else {
    gtk_window_set_position(dialog, GTK_WIN_POS_CENTER);
  }
  gtk_window_set_modal(dialog, TRUE);
  gtk_window_present(dialog);
}

}  // namespace gui
