/*
 * Shows a runtime message box as a GTK dialog and returns the button pressed. Draw runs on the
 * calling thread: it fills a Box, posts Show to the GUI thread and waits in a ModalWait. Show
 * builds the dialog and lists it in the open-dialog table and in ShownBoxes, so a button can be
 * pressed by the user or through the table. Both ways reach OnResponse, which stores the answer in
 * the shared Box and then ends the wait.
 */
#include "platform/gui/message_box_drawer.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gui/dialog_presenter.h"
#include "platform/gui/gui_thread.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/modal_wait.h"
#include "platform/runtime/open_dialogs.h"
#include "platform/runtime/window.h"
#include "platform/win32/thread_id.h"

namespace gui {
namespace {

// `button` is a bit of the request's button mask and also the GTK response id of that button.
struct ButtonRow {
  unsigned button;
  const char* label;
};

// Buttons are added to the dialog in this order, whatever the request.
constexpr ButtonRow kButtons[] = {
    {runtime::kButtonOk, "_OK"},         {runtime::kButtonYes, "_Yes"},
    {runtime::kButtonNo, "_No"},         {runtime::kButtonAbort, "_Abort"},
    {runtime::kButtonRetry, "_Retry"},   {runtime::kButtonIgnore, "_Ignore"},
    {runtime::kButtonCancel, "_Cancel"},
};

GtkMessageType TypeOf(runtime::MessageIcon icon) {
  switch (icon) {
    case runtime::MessageIcon::Information:
      return GTK_MESSAGE_INFO;
    case runtime::MessageIcon::Question:
      return GTK_MESSAGE_QUESTION;
    case runtime::MessageIcon::Exclamation:
      return GTK_MESSAGE_WARNING;
    case runtime::MessageIcon::Hand:
      return GTK_MESSAGE_ERROR;
    case runtime::MessageIcon::None:
      break;
  }
  // Without an icon the box takes the type for which GTK draws none.
  return GTK_MESSAGE_OTHER;
}

// One box on its way: made on the waiting thread, answered on the GUI thread.
struct Box {
  std::string text;
  std::string caption;
  runtime::MessageIcon icon;
  unsigned buttons;
  unsigned default_button;
  HWND owner;
  unsigned thread;
  // Ends the wait in Draw; `answer` must be set before it is called.
  runtime::ModalWait::Finisher finish;
  unsigned answer = 0;
  int id = 0;
};

// The boxes shown now, by their open-dialog id. GUI thread only.
std::unordered_map<int, GtkWidget*>& ShownBoxes() {
  // Made on first use and never freed, so it is not torn down at exit while still in use.
  static auto* shown = new std::unordered_map<int, GtkWidget*>();
  return *shown;
}

void OnResponse(GtkDialog* dialog, gint response, gpointer data) {
  auto* box = static_cast<std::shared_ptr<Box>*>(data);
  Box& b = **box;
  // Button ids are positive, while GTK's own responses, such as the one for the close box, are
  // negative.
  if (response > 0) {
    b.answer = static_cast<unsigned>(response);
  } else {
    // Closed without a button: Cancel when there is one, as the close box means, else the default.
    b.answer =
        (b.buttons & runtime::kButtonCancel) != 0 ? runtime::kButtonCancel : b.default_button;
  }
  // Both entries go before the dialog is destroyed, so an answer that arrives late finds no box
  // instead of a dead widget.
  runtime::UnregisterOpenDialog(b.id);
  ShownBoxes().erase(b.id);
  b.finish();
  // Ends the connection and frees its share of the Box, so `b` is not used after this.
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

void DeleteBox(gpointer data, GClosure*) { delete static_cast<std::shared_ptr<Box>*>(data); }

void Show(const std::shared_ptr<Box>& box) {
  win32::CheckThread(GuiThreadChecker());
  // The text goes through "%s" so that a percent sign in it is not read as a format.
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, TypeOf(box->icon),
                                             GTK_BUTTONS_NONE, "%s", box->text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), box->caption.c_str());
  for (const ButtonRow& row : kButtons) {
    if (box->buttons & row.button)
      gtk_dialog_add_button(GTK_DIALOG(dialog), row.label, static_cast<gint>(row.button));
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), static_cast<gint>(box->default_button));
  // The connection owns this copy of the shared pointer, and DeleteBox frees it when the dialog
  // goes.
  g_signal_connect_data(dialog, "response", G_CALLBACK(OnResponse), new std::shared_ptr<Box>(box),
                        &DeleteBox, GConnectFlags(0));
  box->id = runtime::RegisterOpenDialog({.kind = runtime::OpenDialog::Kind::Message,
                                         .thread = box->thread,
                                         .caption = box->caption,
                                         .text = box->text},
                                        [box](unsigned button, std::string) {
                                          // May be called on another thread, so the press is
                                          // posted. The posted task runs later from the main loop,
                                          // when the id and the ShownBoxes entry are set.
                                          PostToGuiThread([box, button] {
                                            // The user may have answered in the meantime, so the
                                            // box is looked up again by its id.
                                            auto shown = ShownBoxes().find(box->id);
                                            if (shown != ShownBoxes().end())
                                              gtk_dialog_response(GTK_DIALOG(shown->second),
                                                                  static_cast<gint>(button));
                                          });
                                        });
  ShownBoxes()[box->id] = dialog;
  PresentDialog(GTK_WINDOW(dialog), box->owner, box->thread);
}

unsigned Draw(const runtime::MessageBoxRequest& request) {
  // A request that names no button gets OK, so there is something to press.
  unsigned buttons = request.buttons != 0 ? request.buttons : runtime::kButtonOk;
  runtime::ModalWait wait;
  // The active window and thread id belong to the calling thread and so are read here, not in
  // Show.
  auto box = std::make_shared<Box>(Box{
      std::string(request.text), std::string(request.caption), request.icon, buttons,
      request.default_button, runtime::ActiveWindow(), GetCurrentThreadId(), wait.MakeFinisher()});
  // With no GUI thread, or when the wait reports failure, the caller gets the default button as
  // its answer.
  if (!PostToGuiThread([box] { Show(box); })) return request.default_button;
  if (!wait.Run()) return request.default_button;
  return box->answer;
}

}  // namespace

void InstallMessageBoxDrawer() { runtime::SetMessageBoxDrawer(&Draw); }

}  // namespace gui
