/*
 * Exercises dialogs that block the window thread which opened them: message boxes, an application
 * dialog and file dialogs. A test posts kAskEvent to a running window, whose handler opens the
 * dialog and stays inside that call. The test then waits until the dialog is both listed by the
 * runtime and shown by GTK, inspects widgets on the GUI thread, answers it and waits for the
 * handler to store its result. Results cross threads through atomics, or through plain fields
 * written before an atomic changes.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gui/file_dialog.h"
#include "platform/gui/message_box_drawer.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/open_dialogs.h"
#include "platform/runtime/screen_input.h"
#include "platform/win32/messages.h"
#include "platform/win32/windows.h"
#include "tests/support/gui_wait.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::RunningWindow;
using testing_support::TestClass;
using testing_support::WaitOnGui;
using testing_support::WaitUntil;
using testing_support::WindowThread;

constexpr UINT kPing = WM_USER + 1;
constexpr int kAskEvent = 0x5167;

// Doubles its argument so that the answer proves this procedure ran: 21 comes back as 42.
LRESULT PingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return message == kPing ? static_cast<LRESULT>(wparam) * 2
                          : DefWindowProcA(hwnd, message, wparam, lparam);
}

// Call it on the thread that is to answer the pings, since a window's messages run on its creating
// thread.
HWND MakePing() {
  return CreateWindowExA(0, TestClass("OrvaltGuiDialogPing", &PingProc), "", 0, 0, 0, 1, 1, nullptr,
                         nullptr, nullptr, nullptr);
}

// A window thread that opens a message box when asked, and a window the GUI thread can ping.
struct Asker {
  explicit Asker(const char* name)
      : window(
            [name] {
              return WindowDefinition{.caption = name, .at = {0, 0, 120, 40}};
            },
            [this, name](Window& w) {
              if (w.Event() == kAskEvent) {
                // Blocks this handler until the box is answered, so answer stays 0 for as long as
                // the box is up.
                answer = Message({.text = std::string("Go on, ") + name + "?",
                                  .caption = name,
                                  .icon = MessageIcon::Question,
                                  .buttons = kButtonYes | kButtonNo,
                                  .default_button = kButtonYes});
              }
              return kAnswerGoOn;
            },
            [this](Window&) { ping = MakePing(); }) {}
  std::atomic<unsigned> answer{0};
  std::atomic<HWND> ping{nullptr};
  // Declared last so that answer and ping are initialised before the window's callbacks can touch
  // them, and destroyed first so that they outlive it.
  RunningWindow window;
};

// Answers 0 when no open dialog has the caption, which lets callers poll for a non-zero id. The
// first match wins, so captions must differ between dialogs that are open together.
int DialogOf(const std::string& caption) {
  for (const OpenDialog& dialog : OpenDialogs()) {
    if (dialog.caption == caption) return dialog.id;
  }
  return 0;
}

// The visible top-level window of `type` titled `title`, or nullptr.
GtkWindow* ShownWindowOf(GType type, const char* title) {
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* w = windows; w != nullptr; w = w->next) {
    // The type check comes first because the casts after it assume a widget of that kind.
    // g_strcmp0 also copes with a window that has no title.
    if (G_TYPE_CHECK_INSTANCE_TYPE(w->data, type) && gtk_widget_get_visible(GTK_WIDGET(w->data)) &&
        g_strcmp0(gtk_window_get_title(GTK_WINDOW(w->data)), title) == 0) {
      found = GTK_WINDOW(w->data);
    }
  }
  g_list_free(windows);
  return found;
}

GtkWindow* ShownDialog(const char* title) { return ShownWindowOf(GTK_TYPE_MESSAGE_DIALOG, title); }
GtkFileChooser* ShownChooser(const char* title) {
  // GTK's cast macros let a null pointer through, so a chooser that isn't up yet still gives
  // nullptr.
  return GTK_FILE_CHOOSER(ShownWindowOf(GTK_TYPE_FILE_CHOOSER_DIALOG, title));
}

TEST(RuntimeDialogs, MessageBoxesOfTwoThreadsCloseInEitherOrderWhileOtherWindowsWork) {
  gui::InstallMessageBoxDrawer();
  Asker first("First"), second("Second");
  WindowThread third;
  HWND third_ping = nullptr;
  third.Call([&] { third_ping = MakePing(); });
  // The second pass swaps the closing order and also shows that both threads can open a box again
  // after the first one.
  for (bool first_closes_first : {true, false}) {
    // Clears the previous pass. Otherwise First, which closes last in the second pass, would still
    // hold its earlier No and seem to be answered already.
    first.answer = second.answer = 0;
    PostEvent(first.window.handle(), kAskEvent, 0);
    PostEvent(second.window.handle(), kAskEvent, 0);
    ASSERT_TRUE(WaitUntil([] { return DialogOf("First") != 0 && DialogOf("Second") != 0; }));
    // The runtime's list and GTK's windows are filled separately, so both are awaited before any
    // widget is touched.
    ASSERT_TRUE(WaitOnGui(
        [] { return ShownDialog("First") != nullptr && ShownDialog("Second") != nullptr; }));
    gui::CallOnGuiThread([&] {
      GtkWindow* box = ShownDialog("First");
      EXPECT_EQ(GTK_WIDGET(gtk_window_get_transient_for(box)),
                gui::WindowWidget(first.window.handle()));
      EXPECT_TRUE(gtk_window_get_modal(box));
      GtkWindowGroup* group = gtk_window_get_group(box);
      // A GTK grab reaches only the windows of its own group. One group per thread is therefore
      // what lets a modal box block its thread's windows and leave the others usable.
      EXPECT_EQ(gtk_window_group_get_current_grab(group), GTK_WIDGET(box))
          << "the grab covers its thread";
      EXPECT_NE(gtk_window_get_group(ShownDialog("Second")), group)
          << "the other thread is not held";
      EXPECT_EQ(SendMessageA(first.ping, kPing, 21, 0), 42)
          << "the GUI thread sends into a thread in a dialog";
    });
    EXPECT_EQ(SendMessageA(third_ping, kPing, 4, 0), 8) << "a third window keeps answering";
    EXPECT_EQ(SendMessageA(second.ping, kPing, 5, 0), 10);
    Asker& early = first_closes_first ? first : second;
    Asker& late = first_closes_first ? second : first;
    const char* early_name = first_closes_first ? "First" : "Second";
    const char* late_name = first_closes_first ? "Second" : "First";
    // The early box gets No and the late one Yes, so an answer delivered to the wrong thread would
    // show.
    ASSERT_TRUE(AnswerDialog(DialogOf(early_name), kButtonNo));
    ASSERT_TRUE(WaitUntil([&] { return early.answer == kButtonNo; }))
        << early_name << " closes first";
    EXPECT_EQ(late.answer, 0u) << "the other box is still up";
    ASSERT_TRUE(AnswerDialog(DialogOf(late_name), kButtonYes));
    ASSERT_TRUE(WaitUntil([&] { return late.answer == kButtonYes; }));
  }
  SetMessageBoxDrawer(nullptr);
}

TEST(RuntimeDialogs, AnApplicationDialogIsModalForTheWindowsOfItsThreadOnly) {
  // Carries the dialog's handle between threads: set once the dialog is open and cleared when its
  // loop has ended, so the test can wait for both moments.
  std::atomic<HWND> dialog{nullptr};
  RunningWindow outer(
      [] {
        return WindowDefinition{.caption = "Outer", .at = {0, 0, 120, 40}};
      },
      [&](Window& w) {
        if (w.Event() != kAskEvent) return kAnswerGoOn;
        Window login(
            WindowDefinition{.caption = "Sign In",
                             .at = {0, 0, 100, 30},
                             .controls = {Button("?OK", "OK").At(4, 4, 40, 14).StdClose()}});
        login.Open();
        dialog = login.Handle();
        // Runs a nested event loop inside the outer window's handler and returns only when the
        // dialog has closed.
        login.Run([](Window&) { return kAnswerGoOn; });
        dialog = nullptr;
        return kAnswerGoOn;
      });
  RunningWindow other([] { return WindowDefinition{.caption = "Other", .at = {0, 0, 120, 40}}; });
  PostEvent(outer.handle(), kAskEvent, 0);
  ASSERT_TRUE(WaitUntil([&] { return dialog.load() != nullptr; }));
  // A handle can exist before its widget does, so this waits for the widget to be there and mapped
  // before its group and owner are examined.
  ASSERT_TRUE(WaitOnGui([&] {
    GtkWidget* login = gui::WindowWidget(dialog.load());
    return login != nullptr && gtk_widget_get_mapped(login);
  }));
  gui::CallOnGuiThread([&] {
    GtkWindow* login = GTK_WINDOW(gui::WindowWidget(dialog.load()));
    GtkWindow* owner = GTK_WINDOW(gui::WindowWidget(outer.handle()));
    GtkWindow* elsewhere = GTK_WINDOW(gui::WindowWidget(other.handle()));
    EXPECT_EQ(gtk_window_get_transient_for(login), owner);
    EXPECT_TRUE(gtk_window_get_modal(login));
    EXPECT_EQ(gtk_window_get_group(login), gtk_window_get_group(owner))
        << "the dialog holds its own thread";
    EXPECT_NE(gtk_window_get_group(elsewhere), gtk_window_get_group(owner)) << "and no other";
  });
  // Control 1 is the dialog's only control, the OK button.
  screen::Pressed(dialog.load(), 1);  // OK closes it through its standard action
  ASSERT_TRUE(WaitUntil([&] { return dialog.load() == nullptr; }));
}

// Answers an empty string if the folder can't be read.
std::string CurrentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// A window thread whose posted events open a file dialog on its file-name variable.
struct Chooser {
  struct Ask {
    const char* title;
    const char* masks;
    unsigned flags;
    bool clear_on_cancel;
  };
  Chooser()
      : window(
            [] {
              return WindowDefinition{.caption = "Files", .at = {0, 0, 120, 40}};
            },
            [this](Window& w) {
              if (w.Event() == kAskEvent) {
                // FileDialog writes its choice straight into file_name, which is why a cancelled
                // dialog can leave the old name in place.
                chosen = FileDialog(ask.title, Variable(file_name), ask.masks, ask.flags,
                                    ask.clear_on_cancel);
                folder_after = CurrentFolder();
                // Raised last: waiting threads watch this atomic, so once they see the new count,
                // file_name and folder_after are complete and can be read without a lock.
                ++answers;
              }
              return kAnswerGoOn;
            }) {
    // An empty name is a buffer full of blanks. No file dialog uses the buffer before Open posts
    // its event, so filling it after the window has started is early enough.
    std::memset(file_name, ' ', sizeof file_name);
  }
  // Opens the dialog and waits until it is up; answers its open-dialog id.
  int Open(Ask a) {
    // Stored before the event is posted, because the window's thread reads it while handling that
    // event. Only one dialog may be open per Chooser at a time.
    ask = a;
    int before = answers;
    PostEvent(window.handle(), kAskEvent, 0);
    int id = 0;
    EXPECT_TRUE(WaitUntil([&] { return (id = DialogOf(a.title)) != 0; }));
    EXPECT_TRUE(WaitOnGui([&] { return ShownChooser(a.title) != nullptr; }));
    // An unchanged count shows that the handler is still waiting inside the dialog.
    EXPECT_EQ(answers, before);
    return id;
  }
  // An empty path cancels the dialog. Waiting for the count to rise by one makes the results of
  // this very dialog readable afterwards.
  void Answer(int id, const std::string& path) {
    int before = answers;
    ASSERT_TRUE(ChooseInDialog(id, path));
    ASSERT_TRUE(WaitUntil([&] { return answers == before + 1; }));
  }
  std::string Name() const {
    std::string name(file_name, sizeof file_name);
    // Trims the padding. For an all-blank buffer the search gives npos, and npos + 1 wraps to 0,
    // so the whole string is erased.
    return name.erase(name.find_last_not_of(' ') + 1);
  }

  Ask ask{};
  // Fixed length and padded with blanks, with no terminating zero; read it through Name.
  char file_name[255];
  std::atomic<bool> chosen{false};
  std::atomic<int> answers{0};
  std::string folder_after;
  RunningWindow window;
};

TEST(RuntimeDialogs, FileDialogsChooseOrCancelAndTheCurrentFolderComesBack) {
  gui::InstallFileDialogDrawer();
  namespace fs = std::filesystem;
  // Made absolute so that the path keeps its meaning when the current folder changes below.
  fs::path samples = fs::absolute("file_dialog_samples");
  fs::create_directories(samples);
  std::ofstream(samples / "picture.PNG") << "png";
  std::string folder = CurrentFolder();
  Chooser chooser;

  // The masks alternate between a description and a pattern, so these four parts make two filters,
  // the first named "Png".
  int open = chooser.Open({"Load HTML File", "Png|*.png|All Files|*.*", 0x12, false});
  gui::CallOnGuiThread([] {
    GtkFileChooser* dialog = ShownChooser("Load HTML File");
    GSList* filters = gtk_file_chooser_list_filters(dialog);
    ASSERT_EQ(g_slist_length(filters), 2u);
    EXPECT_STREQ(gtk_file_filter_get_name(GTK_FILE_FILTER(filters->data)), "Png");
    // The caller owns the list but not the filters in it, which stay with the chooser.
    g_slist_free(filters);
    EXPECT_EQ(gtk_file_chooser_get_action(dialog), GTK_FILE_CHOOSER_ACTION_OPEN);
  });
  // The current folder belongs to the whole process, so changing it on this thread also changes it
  // for the thread waiting in the dialog.
  ASSERT_EQ(::chdir(samples.c_str()),
            0);  // something moved the current folder while the dialog was up
  chooser.Answer(open, (samples / "picture.PNG").string());
  EXPECT_TRUE(chooser.chosen);
  EXPECT_EQ(chooser.Name(), (samples / "picture.PNG").string());
  EXPECT_EQ(chooser.folder_after, folder) << "the current folder is restored after the dialog";
  ASSERT_EQ(::chdir(folder.c_str()), 0);

  // Same variable as before, so the name picked by the first dialog is what has to survive the
  // cancel.
  chooser.Answer(chooser.Open({"Select File", "All Files|*.*", 0x12, false}), "");
  EXPECT_FALSE(chooser.chosen);
  EXPECT_EQ(chooser.Name(), (samples / "picture.PNG").string())
      << "a cancelled dialog leaves the variable";
  chooser.Answer(chooser.Open({"Select File", "All Files|*.*", 0x12, true}), "");
  EXPECT_EQ(chooser.Name(), "") << "clear-on-cancel empties it";

  int save = chooser.Open({"Save HTML File", "HTML|*.htm*|All Files|*.*", 0x93, false});
  gui::CallOnGuiThread([] {
    EXPECT_EQ(gtk_file_chooser_get_action(ShownChooser("Save HTML File")),
              GTK_FILE_CHOOSER_ACTION_SAVE);
  });
  // The typed name has no extension, so it takes one from the first mask: "*.htm*" without its
  // wildcards gives .htm, and "page" becomes "page.htm".
  chooser.Answer(save, (samples / "page").string());
  EXPECT_EQ(chooser.Name(), (samples / "page.htm").string()) << "the mask's extension is added";
  SetFileDialogDrawer(nullptr);
  fs::remove_all(samples);
}

}  // namespace
