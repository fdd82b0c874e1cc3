/*
 * Shows dialogs as modal windows, centred on their owner's window if it has one, and can cancel
 * the open ones together. Each GtkDialog is listed until its "destroy" signal takes it off again.
 */
#include "platform/gui/dialog_presenter.h"

#include <vector>

#include "platform/gui/window_groups.h"
#include "platform/gui/window_realizer.h"

namespace gui {
namespace {

std::vector<GtkDialog*>& Presented() {
  static auto* dialogs = new std::vector<GtkDialog*>();
  return *dialogs;
}

void Forget(GtkWidget* dialog, gpointer) { std::erase(Presented(), GTK_DIALOG(dialog)); }

}  // namespace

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
  // Only a GtkDialog can be sent a response, so other windows are not listed.
  if (GTK_IS_DIALOG(dialog)) {
    Presented().push_back(GTK_DIALOG(dialog));
    g_signal_connect(dialog, "destroy", G_CALLBACK(Forget), nullptr);
  }
  gtk_window_present(dialog);
}

void CancelPresentedDialogs() {
  // Works on a copy because a response may destroy its dialog, and Forget then changes the list
  // during the loop.
  std::vector<GtkDialog*> shown = Presented();
  for (GtkDialog* dialog : shown) gtk_dialog_response(dialog, GTK_RESPONSE_DELETE_EVENT);
}

}  // namespace gui
