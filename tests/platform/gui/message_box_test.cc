/*
 * Runs one message box across three threads: the test thread sets things up, a window thread
 * blocks in the runtime's message call, and the GUI thread shows the box. A timer on the GUI
 * thread polls until the box is visible, sends a message to a window of the blocked thread,
 * records what the box shows and then presses a button. The results travel back in a BoxVisit,
 * which the test reads once the message call has returned.
 */
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/gui_thread.h"
#include "platform/gui/message_box_drawer.h"
#include "platform/runtime/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/windows.h"
#include "tests/support/window_thread.h"

namespace {

using testing_support::TestClass;
using testing_support::WindowThread;

constexpr UINT kPing = WM_USER + 1;

// What the GUI thread saw of the box, and what it did while the box was up.
struct BoxVisit {
  HWND owner_window = nullptr;
  // Holds a runtime button code, which also serves as the GTK response id of that button.
  gint press = 0;
  std::string caption;
  std::string labels;
  LRESULT sent_answer = 0;
};

// Must run on the GUI thread, as it walks GTK's own windows. Hidden dialogs are passed over, and
// the answer is nullptr as long as no box is visible.
GtkWidget* ShownMessageDialog() {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* dialog = nullptr;
  for (GList* w = windows; w != nullptr; w = w->next) {
    if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
      dialog = GTK_WIDGET(w->data);
    }
  }
  // Frees the list cells only; the windows in it belong to GTK.
  g_list_free(windows);
  return dialog;
}

// GUI thread, from a timer: once the box is up, sends to its owner, reads it and presses a button.
gboolean VisitBox(gpointer data) {
  auto* visit = static_cast<BoxVisit*>(data);
  GtkWidget* dialog = ShownMessageDialog();
  // Keeping the timer alive makes this a poll, so it doesn't matter if the first tick comes before
  // the box is shown.
  if (dialog == nullptr) return G_SOURCE_CONTINUE;
  // The send returns only when the owner's thread has run its window procedure. If that thread
  // didn't serve sent messages while waiting for its box, the GUI thread would stay stuck here.
  visit->sent_answer = SendMessageA(visit->owner_window, kPing, 21, 0);
  visit->caption = gtk_window_get_title(GTK_WINDOW(dialog));
  // This order, not the layout on screen, fixes the order of the collected labels. A button the
  // box lacks has no widget and adds nothing, so OK leaves no trace in "_Yes _No _Cancel ".
  for (unsigned button : {runtime::kButtonOk, runtime::kButtonYes, runtime::kButtonNo,
                          runtime::kButtonCancel}) {
    GtkWidget* widget = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), static_cast<gint>(button));
    if (widget != nullptr) visit->labels += std::string(gtk_button_get_label(GTK_BUTTON(widget))) + " ";
  }
  // Comes last because the response ends the dialog, after which its title and buttons can no
  // longer be relied on.
  gtk_dialog_response(GTK_DIALOG(dialog), visit->press);
  return G_SOURCE_REMOVE;
}

TEST(GuiMessageBox, AnswersTheButtonPressedWhileTheOwnerStillRunsSentMessages) {
  gui::InstallMessageBoxDrawer();
  WindowThread owner;
  BoxVisit visit;
  visit.press = static_cast<gint>(runtime::kButtonNo);
  // The window is created on the owner's thread because Windows messages run on the thread that
  // created the window.
  owner.Call([&] {
    visit.owner_window = CreateWindowExA(
        0, TestClass("OrvaltGuiBoxPing", [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          return m == kPing ? static_cast<LRESULT>(w) * 2 : DefWindowProcA(h, m, w, l);
        }),
        "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  });
  // Queued before the box is opened, since the owner's call below doesn't return until somebody
  // presses a button.
  gui::PostToGuiThread([&] { g_timeout_add(20, &VisitBox, &visit); });
  unsigned answer = 0;
  owner.Call([&] {
    answer = runtime::Message({.text = "Save changes?",
                               .caption = "Editor",
                               .icon = runtime::MessageIcon::Question,
                               .buttons = runtime::kButtonYes | runtime::kButtonNo | runtime::kButtonCancel,
                               .default_button = runtime::kButtonYes});
  });
  runtime::SetMessageBoxDrawer(nullptr);
  EXPECT_EQ(answer, runtime::kButtonNo);
  EXPECT_EQ(visit.caption, "Editor");
  EXPECT_EQ(visit.labels, "_Yes _No _Cancel ");
  EXPECT_EQ(visit.sent_answer, 42) << "the owner ran a message sent to it while its box was up";
}

}  // namespace
