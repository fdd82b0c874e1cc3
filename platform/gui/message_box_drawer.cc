#include "platform/gui/message_box_drawer.h"

#include <gtk/gtk.h>

#include <string>

#include "platform/gui/gui_thread.h"
#include "platform/runtime/message_box.h"

namespace gui {
namespace {

struct ButtonRow {
  unsigned button;
  const char* label;
};

constexpr ButtonRow kButtons[] = {
    {runtime::kButtonOk, "_OK"},         {runtime::kButtonYes, "_Yes"},
    {runtime::kButtonNo, "_No"},         {runtime::kButtonAbort, "_Abort"},
    {runtime::kButtonRetry, "_Retry"},   {runtime::kButtonIgnore, "_Ignore"},
    {runtime::kButtonCancel, "_Cancel"},
};

GtkMessageType TypeOf(runtime::MessageIcon icon) {
  switch (icon) {
    case runtime::MessageIcon::Information: return GTK_MESSAGE_INFO;
    case runtime::MessageIcon::Question: return GTK_MESSAGE_QUESTION;
    case runtime::MessageIcon::Exclamation: return GTK_MESSAGE_WARNING;
    case runtime::MessageIcon::Hand: return GTK_MESSAGE_ERROR;
    case runtime::MessageIcon::None: break;
  }
  return GTK_MESSAGE_OTHER;
}

// GUI thread: shows the box modally (a nested main loop) and answers the button pressed.
unsigned Show(const runtime::MessageBoxRequest& request) {
  win32::CheckThread(GuiThreadChecker());
  std::string text(request.text);
  std::string caption(request.caption);
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, TypeOf(request.icon),
                                             GTK_BUTTONS_NONE, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
  unsigned buttons = request.buttons != 0 ? request.buttons : runtime::kButtonOk;
  for (const ButtonRow& row : kButtons) {
    if (buttons & row.button) gtk_dialog_add_button(GTK_DIALOG(dialog), row.label, static_cast<gint>(row.button));
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), static_cast<gint>(request.default_button));
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  if (response > 0) return static_cast<unsigned>(response);
  // Closed without a button: Cancel when there is one, as the close box means, else the default.
  return (buttons & runtime::kButtonCancel) != 0 ? runtime::kButtonCancel : request.default_button;
}

unsigned DrawOnGuiThread(const runtime::MessageBoxRequest& request) {
  unsigned answer = request.default_button;
  CallOnGuiThread([&] { answer = Show(request); });
  return answer;
}

}  // namespace

void InstallMessageBoxDrawer() { runtime::SetMessageBoxDrawer(&DrawOnGuiThread); }

}  // namespace gui
