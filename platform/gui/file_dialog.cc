/*
 * Shows a runtime file-dialog request as a GTK file chooser and brings the picked path back to the
 * thread that asked. Draw runs on that thread: it fills a Choice, posts Show to the GUI thread and
 * waits in a ModalWait. Show builds the chooser and enters it in the open-dialog table, so an
 * answer comes from the user or through the table, and both end in OnResponse. OnResponse writes
 * the result into the shared Choice before it ends the wait, and only then does Draw read it.
 */
#include "platform/gui/file_dialog.h"

#include <gtk/gtk.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gui/dialog_presenter.h"
#include "platform/gui/gui_thread.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/modal_wait.h"
#include "platform/runtime/open_dialogs.h"
#include "platform/runtime/window.h"
#include "platform/win32/thread_id.h"

namespace gui {
namespace {

// One dialog on its way: made on the waiting thread, answered on the GUI thread.
struct Choice {
  std::string title;
  std::vector<runtime::FileMask> masks;
  unsigned flags = 0;
  std::string file;
  HWND owner = nullptr;
  unsigned thread = 0;
  // Ends the wait in Draw, so `path` and `chosen` must be final before it is called.
  runtime::ModalWait::Finisher finish;
  int id = 0;
  GtkWidget* dialog = nullptr;  // GUI thread, while shown
  // One per entry of `masks` in the same order, so a filter's index finds its mask. The chooser
  // owns them.
  std::vector<GtkFileFilter*> filters{};
  std::string answered_path{};  // a path given through the open-dialog table
  std::string path{};
  bool chosen = false;
};

// The response of a dialog answered through the open-dialog table. The chooser itself holds an
// accept back until its own selection is ready; this one it lets through.
constexpr gint kResponseAnswered = 1;

// "*.htm*" as "*.[hH][tT][mM]*", so that masks match without regard to case.
std::string AnyCase(const std::string& pattern) {
  std::string any;
  for (char c : pattern) {
    // isalpha takes no negative value, which a plain char above 0x7F can be.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      any += '[';
      any += static_cast<char>(std::tolower(u));
      any += static_cast<char>(std::toupper(u));
      any += ']';
    } else {
      any += c;
    }
  }
  return any;
}

// The folder flag wins when the save flag is set as well.
GtkFileChooserAction ActionOf(unsigned flags) {
  if (flags & runtime::kFileFolder) return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
  return flags & runtime::kFileSave ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
}

// A path given through the table wins over the chooser's own selection. Needs the dialog alive;
// empty when nothing is selected.
std::string ChosenPath(Choice& c) {
  if (!c.answered_path.empty()) return c.answered_path;
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(c.dialog));
  std::string path = name != nullptr ? name : "";
  g_free(name);
  return path;
}

void OnResponse(GtkDialog*, gint response, gpointer data) {
  Choice& c = **static_cast<std::shared_ptr<Choice>*>(data);
  bool accepted = response == GTK_RESPONSE_ACCEPT || response == kResponseAnswered;
  if (accepted) c.path = ChosenPath(c);
  // Accepting without a path counts as a cancel.
  c.chosen = accepted && !c.path.empty();
  // Only a save gets an extension, taken from the filter in use: with the second filter picked, i
  // is 1 and masks[1] supplies it. With no filter set nothing matches and the path stays.
  if (c.chosen && (c.flags & runtime::kFileSave) && (c.flags & runtime::kFileAddExtension)) {
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(c.dialog));
    for (size_t i = 0; i < c.filters.size(); ++i) {
      if (c.filters[i] == filter) c.path = runtime::WithMaskExtension(c.path, c.masks[i]);
    }
  }
  runtime::UnregisterOpenDialog(c.id);
  GtkWidget* dialog = c.dialog;
  // A table answer still queued on this thread finds null here and gives up.
  c.dialog = nullptr;
  c.finish();
  // This ends the signal connection and frees its share of the Choice, so `c` is not used from
  // here on.
  gtk_widget_destroy(dialog);
}

// A save may name a file that does not exist yet, so folder and name are set apart:
// "/docs/new.txt" gives folder "/docs" and name "new.txt". An open starts at the path only if it
// exists.
void StartAt(GtkFileChooser* chooser, const Choice& c) {
  if (c.file.empty()) return;
  std::filesystem::path start(c.file);
  std::error_code error;
  if (c.flags & runtime::kFileSave) {
    // With an error code, a path that cannot be examined reads as false instead of throwing.
    if (start.has_parent_path() && std::filesystem::is_directory(start.parent_path(), error)) {
      gtk_file_chooser_set_current_folder(chooser, start.parent_path().c_str());
    }
    gtk_file_chooser_set_current_name(chooser, start.filename().c_str());
  } else if (std::filesystem::exists(start, error)) {
    gtk_file_chooser_set_filename(chooser, start.c_str());
  }
}

void Show(const std::shared_ptr<Choice>& choice) {
  Choice& c = *choice;
  bool save = (c.flags & runtime::kFileSave) != 0;
  c.dialog = gtk_file_chooser_dialog_new(c.title.c_str(), nullptr, ActionOf(c.flags), "_Cancel",
                                         GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open",
                                         GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(c.dialog);
  gtk_file_chooser_set_select_multiple(chooser, (c.flags & runtime::kFileMultiple) != 0 && !save);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, save);
  for (const runtime::FileMask& mask : c.masks) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, mask.name.c_str());
    for (const std::string& pattern : mask.patterns)
      gtk_file_filter_add_pattern(filter, AnyCase(pattern).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the floating reference
    c.filters.push_back(filter);
  }
  StartAt(chooser, c);
  // The connection owns this heap copy of the shared pointer, which keeps the Choice alive while
  // the dialog can still respond.
  g_signal_connect_data(
      c.dialog, "response", G_CALLBACK(OnResponse), new std::shared_ptr<Choice>(choice),
      [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<Choice>*>(data); },
      GConnectFlags(0));
  c.id = runtime::RegisterOpenDialog(
      {.kind = runtime::OpenDialog::Kind::File,
       .thread = c.thread,
       .caption = c.title,
       .text = c.file},
      [choice](unsigned, std::string path) {
        // The table may call from another thread, and GTK is touched only on the GUI thread, so
        // the answer is posted. An empty path means cancel.
        PostToGuiThread([choice, path = std::move(path)] {
          if (choice->dialog == nullptr) return;
          choice->answered_path = path;
          gtk_dialog_response(GTK_DIALOG(choice->dialog),
                              path.empty() ? GTK_RESPONSE_CANCEL : kResponseAnswered);
        });
      });
  PresentDialog(GTK_WINDOW(c.dialog), c.owner, c.thread);
}

bool Draw(const runtime::FileDialogRequest& request, std::string* chosen) {
  runtime::ModalWait wait;
  // The active window and thread id are read here because they are those of the calling thread;
  // inside Show they would be the GUI thread's.
  auto choice = std::make_shared<Choice>(
      Choice{std::string(request.title), request.masks, request.flags, std::string(request.file),
             runtime::ActiveWindow(), GetCurrentThreadId(), wait.MakeFinisher()});
  // With no GUI thread nothing can be shown, and the caller gets the same false as for a cancel,
  // with *chosen untouched.
  if (!PostToGuiThread([choice] { Show(choice); })) return false;
  if (!wait.Run()) return false;
  *chosen = choice->path;
  return choice->chosen;
}

}  // namespace

void InstallFileDialogDrawer() { runtime::SetFileDialogDrawer(&Draw); }

}  // namespace gui
